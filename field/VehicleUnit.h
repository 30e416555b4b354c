#pragma once
// The vehicle the role rides: where the role sits, and its animator following the role's speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class VehicleUnit : public engine::Behaviour {
  NZ_COMPONENT(VehicleUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> RolePoint;
  engine::Ref<engine::Animator> VehicleAni;

  void Update() override;
};
