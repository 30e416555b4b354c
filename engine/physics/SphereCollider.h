#pragma once
// A sphere of `radius` around the collider's centre; the largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  NZ_COMPONENT(SphereCollider, Collider)

 public:
  float radius() const { return m_Radius; }
  void SetRadius(float radius);

  ColliderShape BuildShape(const Vector3& scale) const override;
  Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

  // Declared fields.
  float m_Radius = 0.5f;

 private:
  float ScaledRadius(const Vector3& scale) const;
};

}  // namespace engine
