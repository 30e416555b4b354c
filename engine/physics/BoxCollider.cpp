#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

NZ_DEFINE_COMPONENT(BoxCollider) { t.Field("m_Size", &BoxCollider::m_Size); }

void BoxCollider::SetSize(const Vector3& size) {
  m_Size = size;
  ShapeChanged();
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
  auto half = [](float size, float s) { return Mathf::Max(Mathf::Abs(size) * s * 0.5f, kMinScale * 0.5f); };
  return Vector3(half(m_Size.x, scale.x), half(m_Size.y, scale.y), half(m_Size.z, scale.z));
}

ColliderShape BoxCollider::BuildShape(const Vector3& scale) const {
  ColliderShape out;
  out.shape = std::make_unique<btBoxShape>(bt::ToBt(HalfExtents(scale)));
  return out;
}

Bounds BoxCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
  return RotatedBox(position, rotation, HalfExtents(scale));
}

}  // namespace engine
