#pragma once
// The primary pointer as a whole-screen joystick: a press outside the interface starts a drag, the
// pointer's offset from the press is the deflection, and the release ends it. Windows, the camera
// rig and the truck switch it off while they own the screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class InputManager : public engine::Behaviour {
  NZ_COMPONENT(InputManager, engine::Behaviour)

 public:
  static InputManager* Instance();

  // Press position, offset from the press, release position: screen pixels, origin bottom left.
  engine::Event<engine::Vector2> OnJoyStickBegin;
  engine::Event<engine::Vector2> OnJoyStickDrag;
  engine::Event<engine::Vector2> OnJoyStickEnd;

  bool b_IsBlockInput = false;
  bool b_IsDrag = false;
  engine::Vector3 startPosition;
  engine::Vector3 direct;

  // Stores the block; a drag in progress ends at once either way.
  void SetBlockInput(bool block);

  void Awake() override;
  void Update() override;
};
