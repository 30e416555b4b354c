#pragma once
// A box of `size` (scaled by the object) around the collider's centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  NZ_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 size() const { return m_Size; }
  void SetSize(const Vector3& size);

  ColliderShape BuildShape(const Vector3& scale) const override;
  Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

  // Declared fields.
  Vector3 m_Size{1, 1, 1};

 private:
  Vector3 HalfExtents(const Vector3& scale) const;
};

}  // namespace engine
