#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace engine {

NZ_DEFINE_COMPONENT(CapsuleCollider) {
  t.Field("m_Radius", &CapsuleCollider::m_Radius)
      .Field("m_Height", &CapsuleCollider::m_Height)
      .Field("m_Direction", &CapsuleCollider::m_Direction);
}

void CapsuleCollider::SetRadius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_Height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Errorf("Capsule direction must be 0, 1 or 2 (got {})", axis);
    return;
  }
  m_Direction = axis;
  ShapeChanged();
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
  const int axis = Axis();
  const float along = scale[axis];
  const float across = axis == 0 ? Mathf::Max(scale.y, scale.z) : axis == 1 ? Mathf::Max(scale.x, scale.z)
                                                                             : Mathf::Max(scale.x, scale.y);
  radius = Mathf::Max(Mathf::Abs(m_Radius) * across, kMinScale * 0.5f);
  halfSegment = Mathf::Max(Mathf::Abs(m_Height) * along * 0.5f - radius, 0.0f);
}

ColliderShape CapsuleCollider::BuildShape(const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  ColliderShape out;
  switch (Axis()) {
    case 0: out.shape = std::make_unique<btCapsuleShapeX>(radius, halfSegment * 2.0f); break;
    case 2: out.shape = std::make_unique<btCapsuleShapeZ>(radius, halfSegment * 2.0f); break;
    default: out.shape = std::make_unique<btCapsuleShape>(radius, halfSegment * 2.0f); break;
  }
  return out;
}

Bounds CapsuleCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  Vector3 axis;
  axis[Axis()] = 1.0f;
  const Vector3 a = rotation * axis;
  Bounds b;
  b.center = position;
  b.extents = Vector3(Mathf::Abs(a.x), Mathf::Abs(a.y), Mathf::Abs(a.z)) * halfSegment + Vector3(radius, radius, radius);
  return b;
}

}  // namespace engine
