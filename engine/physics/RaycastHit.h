#pragma once
// What a raycast hit. The references read as none once their objects are gone.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;
  // The body the collider is attached to, if any.
  Ref<Rigidbody> rigidbody;
  // The body's transform when there is a body, else the collider's.
  Ref<Transform> transform;
  // Triangle of a mesh collider, -1 for other shapes.
  int triangleIndex = -1;
};

}  // namespace engine
