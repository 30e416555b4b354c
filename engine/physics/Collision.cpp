/*
 * Holds the other side of a contact as refs that Reset fills; lookups resolve them on each call
 * and can give null.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* Collision::collider() const { return collider_.get(); }
Rigidbody* Collision::rigidbody() const { return rigidbody_.get(); }

Transform* Collision::transform() const {
  if (Rigidbody* rb = rigidbody_.get()) return &rb->transform();
  if (Collider* c = collider_.get()) return &c->transform();
  return nullptr;
}

SceneObject* Collision::gameObject() const {
  Transform* t = transform();
  return t ? &t->gameObject() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
  // With 3 contacts, indices 0 to 2 pass; on an ended contact with no points even 0 is refused.
  if (index < 0 || index >= contactCount()) {
    Log::Errorf("Contact index {} is out of range ({} contacts)", index, contactCount());
    return {};
  }
  return contacts_[static_cast<std::size_t>(index)];
}

void Collision::Reset(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity) {
  collider_.Reset(other);
  rigidbody_.Reset(otherBody);
  relativeVelocity_ = relativeVelocity;
  // Keeps the vector's capacity for reuse; points must be added after Reset, or they are lost
  // here.
  contacts_.clear();
}

}  // namespace engine
