#pragma once
// A capsule along a local axis (`direction` 0 = x, 1 = y, 2 = z): `height` is the full length
// including the two caps, `radius` the caps' radius (at least half the height counts).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  NZ_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius() const { return m_Radius; }
  void SetRadius(float radius);
  float height() const { return m_Height; }
  void SetHeight(float height);
  int direction() const { return m_Direction; }
  void SetDirection(int axis);

  ColliderShape BuildShape(const Vector3& scale) const override;
  Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

  // Declared fields.
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_Direction = 1;

 private:
  // Scaled radius and half length of the straight part between the caps.
  void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;
  int Axis() const { return m_Direction < 0 || m_Direction > 2 ? 1 : m_Direction; }
};

}  // namespace engine
