#pragma once
// A room's doorway: a box trigger that opens the door as the player comes from outside, closes it
// when the player walks away outside, and reports entering and leaving the room. The door's forward
// axis points out of the room.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class BoxCollider;
class Collider;
}  // namespace engine

class DoorUnit : public engine::Behaviour {
  NZ_COMPONENT(DoorUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::BoxCollider> m_Collider;
  std::string openClip = "Door_Open";
  std::string closeClip = "Door_Close";
  bool b_IsOpen = false;
  float cleanTime = 0.0f;

  // Whether a point lies on the outer side of the doorway (level with the centre counts as outside).
  bool IsOuterSide(const engine::Vector3& position) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
