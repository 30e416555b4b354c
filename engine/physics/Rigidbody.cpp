/*
 * Keeps a body's settings on the component and hands everything else about its simulation to the
 * engine's physics. Enabling registers the body; disabling or destroying it removes it. Setters
 * write their field before reporting the change, because the report carries only the body itself.
 * Velocities, forces and sleep are not stored here, so without a registered body those calls are
 * dropped or return zero or false.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

NZ_DEFINE_COMPONENT(Rigidbody) {
  t.Field("m_Mass", &Rigidbody::m_Mass)
      .Field("m_Drag", &Rigidbody::m_Drag)
      .Field("m_AngularDrag", &Rigidbody::m_AngularDrag)
      .Field("m_UseGravity", &Rigidbody::m_UseGravity)
      .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
      .Field("m_DetectCollisions", &Rigidbody::m_DetectCollisions)
      .Field("m_Constraints", &Rigidbody::m_Constraints)
      .Field("m_MaxAngularVelocity", &Rigidbody::m_MaxAngularVelocity);
}

namespace {
// Null when the body holds no slot or no physics exists. Find is used because Get would create a
// physics system just to answer a getter or a destructor.
PhysicsSystem* Live(const Rigidbody& rb) { return rb.physicsSlot() >= 0 ? PhysicsSystem::Find() : nullptr; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (PhysicsSystem* s = Live(*this)) s->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::Find()) s->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
  if (PhysicsSystem* s = Live(*this)) s->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  m_Mass = mass;
  SettingsChanged();
}
void Rigidbody::SetUseGravity(bool use) {
  m_UseGravity = use;
  SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the current value again stops here and reports nothing, unlike the other setters.
  if (m_IsKinematic == kinematic) return;
  m_IsKinematic = kinematic;
  SettingsChanged();
}
void Rigidbody::SetDetectCollisions(bool detect) {
  m_DetectCollisions = detect;
  SettingsChanged();
}
void Rigidbody::SetDrag(float drag) {
  // Negative drag is stored as zero: -0.5 becomes 0, 0.5 stays 0.5.
  m_Drag = drag < 0.0f ? 0.0f : drag;
  SettingsChanged();
}
void Rigidbody::SetAngularDrag(float drag) {
  m_AngularDrag = drag < 0.0f ? 0.0f : drag;
  SettingsChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  m_Constraints = constraints;
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
  PhysicsSystem* s = Live(*this);
  return s ? s->BodyVelocity(*this) : Vector3();
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (PhysicsSystem* s = Live(*this)) s->SetBodyVelocity(*this, v);
}
Vector3 Rigidbody::angularVelocity() const {
  PhysicsSystem* s = Live(*this);
  return s ? s->BodyAngularVelocity(*this) : Vector3();
}

// The pose lives in the transform, so reads and writes here work without a registered body.
Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vector3& p) { transform().SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { transform().SetRotation(q); }

void Rigidbody::MovePosition(const Vector3& p) {
  // The null rotation leaves any rotation target out of this call. An unregistered body has no
  // step to carry it to a target, so its transform jumps there at once.
  if (PhysicsSystem* s = Live(*this))
    s->MoveBody(*this, &p, nullptr);
  else
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
  if (PhysicsSystem* s = Live(*this))
    s->MoveBody(*this, nullptr, &q);
  else
    transform().SetRotation(q);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (PhysicsSystem* s = Live(*this)) s->AddBodyForce(*this, force, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (PhysicsSystem* s = Live(*this)) s->AddBodyTorque(*this, torque, mode);
}

void Rigidbody::Sleep() {
  if (PhysicsSystem* s = Live(*this)) s->SleepBody(*this);
}
void Rigidbody::WakeUp() {
  if (PhysicsSystem* s = Live(*this)) s->WakeBody(*this);
}
bool Rigidbody::IsSleeping() const {
  PhysicsSystem* s = Live(*this);
  // Without a registered body the answer is false, not asleep.
  return s && s->IsBodySleeping(*this);
}

}  // namespace engine
