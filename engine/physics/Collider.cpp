#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

NZ_DEFINE_ABSTRACT_COMPONENT(Collider) {
  t.Field("m_IsTrigger", &Collider::m_IsTrigger).Field("m_Center", &Collider::m_Center).Field("m_Material", &Collider::m_Material);
}

Collider::Collider() = default;

Collider::~Collider() {
  if (slot_ >= 0)
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_IsTrigger == trigger) return;
  m_IsTrigger = trigger;
  if (slot_ >= 0)
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ColliderPlacementChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
  m_Center = center;
  if (slot_ >= 0)
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ColliderPlacementChanged(*this);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  m_Material = material;
  if (slot_ >= 0)
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ColliderMaterialChanged(*this);
}

void Collider::ShapeChanged() {
  if (slot_ >= 0)
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->ColliderShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsSystem* s = PhysicsSystem::Find();
  return s ? s->AttachedBody(*this) : nullptr;
}

Vector3 Collider::ShapeScale(const Transform& t) {
  constexpr float kMaxScale = 1e6f;
  Vector3 s = t.lossyScale();
  auto clamp = [](float v) {
    v = v < 0.0f ? -v : v;
    // NaN fails the comparison and lands on the floor too.
    if (!(v >= kMinScale)) return kMinScale;
    return v > kMaxScale ? kMaxScale : v;
  };
  return Vector3(clamp(s.x), clamp(s.y), clamp(s.z));
}

Bounds Collider::RotatedBox(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
  const Vector3 ax = rotation * Vector3(1, 0, 0), ay = rotation * Vector3(0, 1, 0), az = rotation * Vector3(0, 0, 1);
  auto absv = [](const Vector3& v) { return Vector3(Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)); };
  Bounds b;
  b.center = center;
  b.extents = absv(ax) * half.x + absv(ay) * half.y + absv(az) * half.z;
  return b;
}

Vector3 Collider::ShapePosition() const { return transform().TransformPoint(m_Center); }

Bounds Collider::bounds() const {
  if (slot_ < 0) return Bounds();
  const Transform& t = transform();
  return ShapeBounds(ShapePosition(), t.rotation(), ShapeScale(t));
}

void Collider::OnEnable() { PhysicsSystem::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::Find()) s->RemoveCollider(*this);
}

}  // namespace engine
