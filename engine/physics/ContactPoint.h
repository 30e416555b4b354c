#pragma once
// One point of contact between two colliders, seen from the receiving side.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward this one: the way this side is pushed.
  Vector3 normal;
  // Negative while the shapes overlap.
  float separation = 0.0f;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

}  // namespace engine
