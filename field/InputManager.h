#pragma once
// The virtual joystick of the whole screen, for now its events and the input block that windows
// set. Reading the pointer joins with the play field.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class InputManager : public engine::Behaviour {
  NZ_COMPONENT(InputManager, engine::Behaviour)

 public:
  static InputManager* Instance();

  // The press position, the offset from the press, the release position; screen pixels.
  engine::Event<engine::Vector2> OnJoyStickBegin;
  engine::Event<engine::Vector2> OnJoyStickDrag;
  engine::Event<engine::Vector2> OnJoyStickEnd;
  bool b_IsBlockInput = false;
  bool b_IsDrag = false;
  engine::Vector3 startPosition;
  engine::Vector3 direct;

  // Stores the block; a drag in progress ends at once, whatever the new value.
  void SetBlockInput(bool block);

  void Awake() override;
};
