#pragma once
// Base of every collider. A collider moves with the nearest enabled Rigidbody on its object or an
// ancestor (several colliders of one body form one compound body); without one it is static.
// Scale comes from the transform's lossy scale (absolute values, never below a tiny positive).
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;
class Transform;

class Collider : public Component {
  NZ_COMPONENT(Collider, Component)

 public:
  Collider();
  ~Collider() override;

  // A trigger reports overlaps and does not push; switching keeps the overlaps it has.
  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's local space (scaled with the object).
  Vector3 center() const { return m_Center; }
  void SetCenter(const Vector3& center);
  const PhysicsMaterial& material() const { return m_Material; }
  void SetMaterial(const PhysicsMaterial& material);

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape as it stands now; empty while the collider is not enabled
  // in an active object.
  Bounds bounds() const;

  // Smallest scale used on any axis, so that a zero scale still gives a valid shape.
  static constexpr float kMinScale = 1e-4f;
  // |lossyScale| of `t`, each axis clamped to kMinScale.
  static Vector3 ShapeScale(const Transform& t);

  void OnEnable() override;
  void OnDisable() override;

  // --- physics side ---
  // The shape at `scale` (already absolute and clamped), centred on the shape's own origin.
  virtual ColliderShape BuildShape(const Vector3& scale) const = 0;
  // World bounds of the shape placed at `position` / `rotation` with `scale`.
  virtual Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const = 0;
  // Where the shape's origin sits in the world (the centre, through the transform).
  Vector3 ShapePosition() const;
  int physicsSlot() const { return slot_; }

 protected:
  // Subclasses call this when a dimension changes.
  void ShapeChanged();
  // World box around a box of half size `half` centred at `center`, turned by `rotation`.
  static Bounds RotatedBox(const Vector3& center, const Quaternion& rotation, const Vector3& half);

 public:
  // Declared fields.
  bool m_IsTrigger = false;
  Vector3 m_Center{0, 0, 0};
  PhysicsMaterial m_Material;

 private:
  friend class PhysicsSystem;
  int slot_ = -1;
};

}  // namespace engine
