#pragma once
// A body moved by the simulation. Dynamic bodies are pushed by forces and contacts and write
// their pose back to the transform after each step; kinematic bodies follow their transform (or
// MovePosition / MoveRotation) and push dynamic ones. Writing the transform of either teleports
// the body (velocity kept). Velocities are in units and radians per second.
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class Rigidbody : public Component {
  NZ_COMPONENT(Rigidbody, Component)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return m_Mass; }
  void SetMass(float mass);
  bool useGravity() const { return m_UseGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return m_IsKinematic; }
  void SetIsKinematic(bool kinematic);
  // Off: the body's colliders take part in no contact, trigger or collision.
  bool detectCollisions() const { return m_DetectCollisions; }
  void SetDetectCollisions(bool detect);
  // Each step multiplies the velocity by 1 / (1 + drag * dt) (and the same for angularDrag).
  float drag() const { return m_Drag; }
  void SetDrag(float drag);
  float angularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return m_Constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Radians per second the body may spin at most.
  float maxAngularVelocity() const { return m_MaxAngularVelocity; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;

  // The body's pose (its transform's world pose). Setting it teleports the body.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Kinematic bodies travel there over the next step (pushing what is in the way); dynamic ones
  // are teleported.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Applied at the next step; ignored on kinematic bodies. Forces act at the centre of mass.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
  // World-space torque; the modes read as for forces (with inertia in place of mass).
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque(Vector3(x, y, z), mode); }

  // A sleeping body is not simulated until something touches it, a force or a velocity reaches
  // it, or it is woken.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  int physicsSlot() const { return slot_; }

 public:
  // Declared fields.
  float m_Mass = 1.0f;
  float m_Drag = 0.0f;
  float m_AngularDrag = 0.05f;
  bool m_UseGravity = true;
  bool m_IsKinematic = false;
  bool m_DetectCollisions = true;
  RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
  float m_MaxAngularVelocity = 7.0f;

 private:
  friend class PhysicsSystem;
  void SettingsChanged();
  int slot_ = -1;
};

}  // namespace engine
