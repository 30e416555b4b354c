/*
 * Each frame applies the smallest turn that brings the object's up onto world up.
 */
#include "state/ForceUpDirect.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

NZ_DEFINE_COMPONENT(ForceUpDirect) {}

void ForceUpDirect::Update() {
  // The correction multiplies from the left, so it acts in world space, where both up vectors are
  // measured. The turn about the up axis is otherwise kept.
  engine::Transform& t = transform();
  t.SetRotation(engine::Quaternion::FromToRotation(t.up(), engine::Vector3::up) * t.rotation());
}
