/*
 * Turns a radius and a scale into a Bullet sphere and into a bounding box, both from the same
 * scaled radius so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

NZ_DEFINE_COMPONENT(SphereCollider) { t.Field("m_Radius", &SphereCollider::m_Radius); }

void SphereCollider::SetRadius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
  // A radius of 0.5 at scale (1, 3, 2) gives 1.5. The result never falls below kMinScale * 0.5,
  // even for a radius of zero.
  return Mathf::Max(Mathf::Abs(m_Radius) * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z)), kMinScale * 0.5f);
}

ColliderShape SphereCollider::BuildShape(const Vector3& scale) const {
  ColliderShape out;
  out.shape = std::make_unique<btSphereShape>(ScaledRadius(scale));
  return out;
}

Bounds SphereCollider::ShapeBounds(const Vector3& position, const Quaternion&, const Vector3& scale) const {
  const float r = ScaledRadius(scale);
  Bounds b;
  b.center = position;
  b.extents = Vector3(r, r, r);
  return b;
}

}  // namespace engine
