#pragma once
// A solid contact as its receiver sees it: the other collider and body, the contact points and
// the velocity of this side relative to the other at the moment of impact.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class Collision {
 public:
  // The other side.
  Collider* collider() const;
  Rigidbody* rigidbody() const;
  // The other body's transform when it has a body, else the other collider's.
  Transform* transform() const;
  SceneObject* gameObject() const;

  // This side's velocity minus the other's, taken before the step that made the contact.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  // Points of the contact; empty when the contact ends.
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  // A point by index; a default point (and a log entry) when out of range.
  ContactPoint GetContact(int index) const;

  // --- filled by the physics system ---
  void Reset(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity);
  std::vector<ContactPoint>& mutableContacts() { return contacts_; }

 private:
  Ref<Collider> collider_;
  Ref<Rigidbody> rigidbody_;
  Vector3 relativeVelocity_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace engine
