#pragma once
// The pet model that follows the player. For now it follows its point and keeps the work hooks
// the player calls on entering and leaving rooms; the pet's selling and boosters join later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class PetUnit : public engine::Behaviour {
  NZ_COMPONENT(PetUnit, engine::Behaviour)

 public:
  float maxSpeed = 4.0f;
  float maxDistance = 3.0f;
  engine::Ref<engine::Transform> followPoint;
  float curveSpeed = 0.0f;

  void InitFollowPoint(engine::Transform* point, bool updatePos);
  // Jumps to the follow point's position and rotation.
  void ForceUpdatePosition();
  void PetFunctionStart();
  void PetFunctionStop();

  void Start() override;
  void Update() override;
};
