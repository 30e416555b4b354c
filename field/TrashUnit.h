#pragma once
// A piece that shakes on the spot while it homes in on a target. Idle until ShakeToTarget.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

class TrashUnit : public engine::Behaviour {
  NZ_COMPONENT(TrashUnit, engine::Behaviour)

 public:
  float shakeSpeed = 1.0f;
  float shakeIntensity = 1.0f;
  float moveSpeed = 1.0f;
  bool isShaking = false;
  engine::Ref<engine::Transform> target;
  engine::Vector3 originPosition;
  engine::Vector3 dir;

  void ShakeToTarget(engine::Transform* t);

  void Start() override;
  void Update() override;
};
