// Colliders and bodies in the physics world: their records, their Bullet objects and the sync of
// structure changes and transform writes before each step.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyMotionState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using physics_internal::DampingFor;
using physics_internal::LayerBit;

namespace {

// Slow bodies fall asleep below these speeds (units and radians per second), after Bullet's
// deactivation time; low enough that sliding pieces do not freeze mid-slide.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Compares with a tolerance: origins less than 1e-5 apart (the squared distance is tested against
// 1e-10) and nearly equal rotations. The dot product is taken absolute because a quaternion and
// its negative are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btScalar d = std::fabs(a.getRotation().dot(b.getRotation()));
  return d > 1.0f - 1e-7f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

// Returns the diagonal of the inertia tensor in the shape's own axes, for a shape that is already
// scaled.
btVector3 InertiaOf(const btCollisionShape* shape, btScalar mass) {
  btVector3 inertia(0, 0, 0);
  if (shape->isConvex() || shape->isCompound()) {
    shape->calculateLocalInertia(mass, inertia);
  } else {
    // Concave shapes have no inertia of their own in Bullet: use their box.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = mx - mn;
    // Solid box formula with full side lengths, not half extents. A box of sides 2, 4, 6 and mass
    // 12 gives (16 + 36, 4 + 36, 4 + 16) = (52, 40, 20).
    inertia.setValue(mass / 12.0f * (e.y() * e.y() + e.z() * e.z()), mass / 12.0f * (e.x() * e.x() + e.z() * e.z()),
                     mass / 12.0f * (e.x() * e.x() + e.y() * e.y()));
  }
  // Degenerate (zero-scale) shapes: keep a tiny but finite inertia.
  const btScalar floor = mass * 1e-8f;
  // Bullet turns a zero component into a zero inverse inertia, which would stop the body from
  // turning about that axis.
  inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
  return inertia;
}

// A freed slot when there is one, else a new record at the end.
template <class Rec>
int TakeSlot(std::vector<Rec>& records, std::vector<int>& freed) {
  // A reused record still holds its former owner's values, epoch included, so the caller must
  // reset the fields that matter. A new record may move the vector's storage, so references to
  // records taken before this call must not be used after it.
  if (!freed.empty()) {
    const int slot = freed.back();
    freed.pop_back();
    return slot;
  }
  records.emplace_back();
  return static_cast<int>(records.size()) - 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsSystem::QueueCollider(int slot, unsigned dirty) {
  // Dirty bits add up until ProcessDirty takes them, while the queued flag keeps the slot from
  // being listed again: kShape followed by kAttach leaves one list entry with both bits set.
  restlessAll_ = true;
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  rec.dirty |= dirty;
  if (!rec.queued) {
    rec.queued = true;
    dirtyColliders_.push_back(slot);
  }
}

// Asks for a full rebuild by BuildBody at the next ProcessDirty. Unlike colliders, bodies carry no
// dirty bits, so one request covers whatever changed.
void PhysicsSystem::QueueBody(int slot) {
  restlessAll_ = true;
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  if (!rec.queued) {
    rec.queued = true;
    dirtyBodies_.push_back(slot);
  }
}


// Registers the collider and queues it, but makes no shape or Bullet object yet; ProcessDirty does
// that once it knows which body the collider belongs to. A repeated call returns early because
// slot_ is already set.
void PhysicsSystem::AddCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  const int slot = TakeSlot(colliders_, freeColliders_);
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  rec.collider.Reset(&c);
  rec.transform = &c.transform();
  rec.owner = &c.gameObject();
  rec.transform->Watch(&changedTransforms_);
  {
    OnTransform& on = AddOnTransform(rec.transform);
    // Colliders on the same transform form a chain linked by slot, with the newest at the head;
    // StampPass walks it when the transform changes.
    rec.nextOnTransform = on.colliders;
    on.colliders = slot;
  }
  rec.serial = c.InstanceId();
  rec.live = true;
  // toStamp is left alone on purpose of the list it mirrors: a reused slot may still be in
  // stampColliders_ from its former owner, and the flag keeps it from being added twice.
  rec.queued = false;
  rec.trigger = c.isTrigger();
  rec.poseDirty = false;
  rec.role = Role::None;
  rec.dirty = 0;
  rec.body = -1;
  rec.child = -1;
  rec.layer = c.gameObject().layer();
  rec.stamp = 0;
  c.slot_ = slot;
  ++liveColliders_;
  QueueCollider(slot, kAttach | kShape | kObject);
  ToStampCollider(slot);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  const int slot = c.slot_;
  if (slot < 0) return;
  restlessAll_ = true;
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  // For a collider on a body this also queues the body for a rebuild. A static collider has no
  // body, so its object is left for DropObject below.
  Detach(slot);
  DropObject(rec);
  assert(rec.manifolds < 0);
  // A body may still point at the shape until it is rebuilt at the next sync.
  if (rec.shape.shape) retiredShapes_.push_back(std::move(rec.shape));
  rec.shape = ColliderShape();
  rec.live = false;
  rec.collider.Reset();
  rec.transform->Unwatch();
  {
    // Walks the links rather than the records, so that the chain's head and its later members are
    // unlinked the same way. The loop relies on the slot being in the chain, where AddCollider put
    // it.
    int* link = &FindOnTransform(rec.transform)->colliders;
    while (*link != slot) link = &colliders_[static_cast<std::size_t>(*link)].nextOnTransform;
    *link = rec.nextOnTransform;
    DropOnTransform(rec.transform);
  }
  // Tells the slot's next owner from this one. Contact pairs are keyed by slot and carry the
  // epochs of both sides, so a number alone would not be enough.
  ++rec.epoch;
  rec.role = Role::None;
  c.slot_ = -1;
  freeColliders_.push_back(slot);
  --liveColliders_;
}

void PhysicsSystem::ColliderShapeChanged(Collider& c) {
  if (c.slot_ >= 0) QueueCollider(c.slot_, kShape);
}

void PhysicsSystem::ColliderPlacementChanged(Collider& c) {
  if (c.slot_ >= 0) QueueCollider(c.slot_, kObject);
}

void PhysicsSystem::ColliderMaterialChanged(Collider& c) {
  if (c.slot_ < 0) return;
  ColliderRec& rec = colliders_[static_cast<std::size_t>(c.slot_)];
  if (rec.object) {
    ApplyMaterial(rec);
    // Its points combine the new material.
    MarkRestless(rec.object.get());
  } else if (rec.body >= 0) {
    // A part has no Bullet object of its own. Its body takes friction and restitution from the
    // first part when the rebuild calls ApplyBodySettings.
    QueueBody(rec.body);
  }
}

// Searches from the collider's own object up through its parents and returns the nearest
// registered body. A Rigidbody whose slot_ is negative is passed over, so the collider can belong
// to a body further out; -1 means it is static.
int PhysicsSystem::FindBodySlot(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (const auto* rb = SceneObject::As<Rigidbody>(comp.get()))
        if (rb->slot_ >= 0) return rb->slot_;
    }
  }
  return -1;
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider& c) const {
  int body = -1;
  if (c.slot_ >= 0) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(c.slot_)];
    // The recorded body counts only while no attach is pending and the transform is unchanged
    // since the record was stamped. Otherwise the hierarchy may have changed since the last sync,
    // and it is searched afresh.
    body = (rec.dirty & kAttach) || rec.stamp != c.transform().changeStamp() ? FindBodySlot(c) : rec.body;
  } else {
    body = FindBodySlot(c);
  }
  return body >= 0 ? bodies_[static_cast<std::size_t>(body)].rb.get() : nullptr;
}

// Queues the colliders on this object and below it to look for their body again. Those under a
// nested body are queued too, but FindBodySlot gives them the same answer as before and they stay
// where they are.
void PhysicsSystem::MarkSubtreeColliders(Transform& root) {
  if (liveColliders_ == 0) return;
  for (const auto& comp : root.gameObject().components()) {
    if (auto* c = SceneObject::As<Collider>(comp.get()))
      if (c->slot_ >= 0) QueueCollider(c->slot_, kAttach);
  }
  for (Transform* child : root.children()) MarkSubtreeColliders(*child);
}

// Takes the collider off its body's list and queues that body, whose shape may still contain the
// collider's. The record is left with no role, so the caller has to queue it or retire it.
void PhysicsSystem::Detach(int colliderSlot) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(colliderSlot)];
  if (rec.body < 0) return;
  BodyRec& body = bodies_[static_cast<std::size_t>(rec.body)];
  auto it = std::find(body.colliders.begin(), body.colliders.end(), colliderSlot);
  if (it != body.colliders.end()) body.colliders.erase(it);
  QueueBody(rec.body);
  // Must run while rec.role is still Follower. A part has nothing to drop here, since its shape
  // sits inside the body's until the rebuild.
  if (rec.role == Role::Follower) DropObject(rec);
  rec.role = Role::None;
  rec.body = -1;
  rec.child = -1;
}

void PhysicsSystem::DropObject(ColliderRec& rec) {
  if (!rec.object) return;
  restlessAll_ = true;
  // The world keeps a plain pointer to the object, so the object has to leave the world before it
  // is destroyed.
  world_->removeCollisionObject(rec.object.get());
  rec.object.reset();
  if (rec.role == Role::Static || rec.role == Role::Follower) rec.role = Role::None;
}

// Scale is not part of the pose because it is already built into the shape. ShapePosition is used
// instead of the transform's position, so the two may differ.
btTransform PhysicsSystem::ColliderPose(const Collider& c) const {
  return ToBt(c.ShapePosition(), c.transform().rotation());
}

btTransform PhysicsSystem::BodyPose(const Rigidbody& rb) const {
  const Transform& t = rb.transform();
  return ToBt(t.position(), t.rotation());
}

void PhysicsSystem::BuildColliderShape(ColliderRec& rec) {
  // Bullet objects, bodies and compounds may still point at the old shape, so it is parked until
  // ProcessDirty has rebuilt them. The new shape uses rec.scale, which the caller must have
  // updated first.
  if (rec.shape.shape) retiredShapes_.push_back(std::move(rec.shape));
  rec.shape = ColliderShape();
  Collider* c = rec.collider.get();
  if (!c) return;
  rec.shape = c->BuildShape(rec.scale);
}

void PhysicsSystem::ApplyMaterial(ColliderRec& rec) {
  Collider* c = rec.collider.get();
  if (!c || !rec.object) return;
  rec.object->setFriction(c->material().friction);
  rec.object->setRestitution(c->material().bounciness);
}

// Gives a collider a Bullet object of its own, either as static geometry or as a trigger that goes
// along with a body. A previous object is dropped first, so this also serves for rebuilding.
void PhysicsSystem::BuildStaticOrFollower(int slot, Role role) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  DropObject(rec);
  Collider* c = rec.collider.get();
  // With nothing to collide there is no object. The role None lets StampCollider queue another
  // attempt when the transform of a collider without a body changes.
  if (!c || !rec.shape.shape || rec.shape.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
    rec.role = Role::None;
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(rec.shape.shape.get());
  btTransform pose = ColliderPose(*c);
  obj->setWorldTransform(pose);
  obj->setInterpolationWorldTransform(pose);
  int flags = role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  // Followers are built from a body's triggers, so they report overlaps but must not push.
  if (rec.trigger || role == Role::Follower) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setUserIndex(role == Role::Static ? kStatic : kFollower);
  // The user index gives the kind of record and the second index its slot, which together lead
  // from a Bullet object back to its record.
  obj->setUserIndex2(slot);
  // Never simulated; contacts with it are driven by the other side (triggers always are).
  obj->forceActivationState(ISLAND_SLEEPING);
  rec.object = std::move(obj);
  rec.role = role;
  ApplyMaterial(rec);
  PackSide(rec.object.get());
  // Bullet computes the broadphase box and enters the object here, so shape, pose and flags have
  // to be set by now.
  world_->addCollisionObject(rec.object.get());
  rec.poseDirty = false;
  // Remembers the transform state that the pose was read from; StampCollider compares against it
  // to see whether the object has moved since.
  rec.stamp = c->transform().changeStamp();
}

// ---------------------------------------------------------------------------------------------
// Bodies

PhysicsSystem::BodyRec* PhysicsSystem::BodyOf(const Rigidbody& rb) {
  if (rb.slot_ < 0) return nullptr;
  return &bodies_[static_cast<std::size_t>(rb.slot_)];
}

const PhysicsSystem::BodyRec* PhysicsSystem::BodyOf(const Rigidbody& rb) const {
  if (rb.slot_ < 0) return nullptr;
  return &bodies_[static_cast<std::size_t>(rb.slot_)];
}

// Registers the body and creates its btRigidBody around the shared empty shape. It has valid
// velocities from now on, but it enters the world only when BuildBody runs at the next
// ProcessDirty.
void PhysicsSystem::AddBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  const int slot = TakeSlot(bodies_, freeBodies_);
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  rec.rb.Reset(&rb);
  rec.transform = &rb.transform();
  rec.transform->Watch(&changedTransforms_);
  {
    OnTransform& on = AddOnTransform(rec.transform);
    rec.nextOnTransform = on.bodies;
    on.bodies = slot;
  }
  rec.live = true;
  rec.queued = false;
  rec.inWorld = false;
  rec.triggerBody = false;
  rec.kinematic = rb.m_IsKinematic;
  rec.dynamic = !rb.m_IsKinematic;
  rec.detect = rb.m_DetectCollisions;
  // The slot may have belonged to another body, whose stored moves and forces must not reach this
  // one.
  rec.pending = rec.hasMovePosition = rec.hasMoveRotation = false;
  rec.force = rec.torque = rec.deltaV = rec.deltaW = rec.angularImpulse = rec.angularAccel = Vector3();
  rec.preVelocity = Vector3();
  rec.awakeAtStep = false;
  rec.layers = 0;
  rec.colliders.clear();
  rec.parts.clear();
  // Bullet treats a mass of zero as immovable, hence the small lower limit. The motion state is
  // null here because it takes the body's pointer and can be made only afterwards.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.m_Mass, 1e-7f), nullptr, emptyShape_.get(),
                                                btVector3(1, 1, 1));
  rec.body = std::make_unique<btRigidBody>(info);
  rec.body->setUserIndex(kBody);
  rec.body->setUserIndex2(slot);
  rec.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  rec.motion = std::make_unique<BodyMotionState>(rec.body.get(), &moved_, slot);
  rec.body->setMotionState(rec.motion.get());
  btTransform pose = BodyPose(rb);
  // Written after setMotionState, which itself reads a pose from the motion state into the body.
  rec.body->setWorldTransform(pose);
  rec.body->setInterpolationWorldTransform(pose);
  rec.stamp = rb.transform().changeStamp();
  rb.slot_ = slot;
  ++liveBodies_;
  QueueBody(slot);
  // Colliders at or below this object were static or belonged to an outer body until now, so their
  // attachment has to be looked up again.
  MarkSubtreeColliders(rb.transform());
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  const int slot = rb.slot_;
  if (slot < 0) return;
  restlessAll_ = true;
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  RemoveBodyFromWorld(rec);
  assert(rec.manifolds < 0);
  // Its colliders find their new place (an outer body, or static) at the next sync.
  for (int s : rec.colliders) {
    // The list is cleared as a whole after this loop. Calling Detach here would erase from the
    // list being walked and queue a rebuild of the body that is going away.
    ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
    if (cr.role == Role::Follower) DropObject(cr);
    cr.role = Role::None;
    cr.body = -1;
    cr.child = -1;
    QueueCollider(s, kAttach | kObject);
  }
  rec.colliders.clear();
  rec.parts.clear();
  // The body goes first because it holds plain pointers to its motion state and compound shape.
  rec.body.reset();
  rec.motion.reset();
  rec.compound.reset();
  rec.live = false;
  ++rec.epoch;
  rec.rb.Reset();
  rec.transform->Unwatch();
  {
    int* link = &FindOnTransform(rec.transform)->bodies;
    while (*link != slot) link = &bodies_[static_cast<std::size_t>(*link)].nextOnTransform;
    *link = rec.nextOnTransform;
    DropOnTransform(rec.transform);
  }
  // From here on FindBodySlot passes this component over, so the colliders queued above will find
  // an outer body or become static.
  rb.slot_ = -1;
  freeBodies_.push_back(slot);
  --liveBodies_;
}

void PhysicsSystem::RemoveBodyFromWorld(BodyRec& rec) {
  if (!rec.inWorld) return;
  restlessAll_ = true;
  world_->removeRigidBody(rec.body.get());
  rec.inWorld = false;
}

// Rebuilds the body from its collider list: choose the parts, combine their shapes, work out the
// inertia, apply the settings and enter the world again. The collider shapes must be up to date,
// which is why ProcessDirty handles colliders before bodies.
void PhysicsSystem::BuildBody(int slot) {
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  Rigidbody* rb = rec.rb.get();
  if (!rb) return;
  std::vector<int> solids, triggers;
  for (int s : rec.colliders) {
    const ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
    if (!cr.shape.shape || cr.shape.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) continue;
    (cr.trigger ? triggers : solids).push_back(s);
  }
  // Two solids and a trigger give a solid body of two parts with the trigger as a follower. With
  // triggers alone the body itself becomes the trigger. With neither it keeps the empty shape and
  // still moves.
  const bool triggerBody = solids.empty() && !triggers.empty();
  std::vector<int>& parts = triggerBody ? triggers : solids;

  // Bullet's broadphase entry and cached pairs belong to the old shape, so the body leaves the
  // world before the shape is replaced.
  RemoveBodyFromWorld(rec);
  rec.triggerBody = triggerBody;
  rec.parts = parts;
  rec.layers = 0;
  for (int s : parts) rec.layers |= LayerBit(colliders_[static_cast<std::size_t>(s)].layer);

  // The shape.
  const btTransform bodyPose = BodyPose(*rb);
  const btTransform inverse = bodyPose.inverse();
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = emptyShape_.get();
  if (!parts.empty()) {
    for (int s : parts) {
      ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
      // The collider may have had its own object as a static or a follower; left in the world, it
      // would collide a second time beside the body.
      DropObject(cr);
      cr.role = Role::Part;
      // The collider's pose as seen from the body. Without rotation, a body at x = 10 and a
      // collider at x = 12 give a local x of 2.
      cr.localPose = inverse * ColliderPose(*cr.collider.get());
      cr.stamp = cr.collider->transform().changeStamp();
      cr.poseDirty = false;
    }
    const ColliderRec& first = colliders_[static_cast<std::size_t>(parts[0])];
    // A lone shape that sits exactly on the body needs no compound. Its child index of -1 tells
    // StampCollider that there is no child to move, so a later offset leads to a rebuild.
    if (parts.size() == 1 && IsIdentity(first.localPose)) {
      shape = first.shape.shape.get();
      colliders_[static_cast<std::size_t>(parts[0])].child = -1;
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
      for (std::size_t i = 0; i < parts.size(); ++i) {
        ColliderRec& cr = colliders_[static_cast<std::size_t>(parts[i])];
        compound->addChildShape(cr.localPose, cr.shape.shape.get());
        // Matches the order of addChildShape, so StampCollider can move this child by its index.
        // The compound does not own the child shapes; the collider records do.
        cr.child = static_cast<int>(i);
      }
      shape = compound.get();
    }
  }
  rec.body->setCollisionShape(shape);
  // Parked until the end of ProcessDirty, and only after the body has been pointed at its new
  // shape.
  if (rec.compound) retiredCompounds_.push_back(std::move(rec.compound));
  rec.compound = std::move(compound);

  // Followers: the body's triggers when it also has solid colliders.
  if (!triggerBody) {
    for (int s : triggers) BuildStaticOrFollower(s, Role::Follower);
  }

  btScalar mass = std::max(rb->m_Mass, 1e-7f);
  // Without parts the body turns like a cube of side 1: mass / 12 * (1 + 1) = mass / 6 about each
  // axis.
  btVector3 inertia = parts.empty() ? btVector3(mass / 6.0f, mass / 6.0f, mass / 6.0f) : InertiaOf(shape, mass);
  rec.inertia = FromBt(inertia);
  rec.inertiaMass = mass;

  rec.body->setWorldTransform(bodyPose);
  rec.body->setInterpolationWorldTransform(bodyPose);
  rec.stamp = rb->transform().changeStamp();
  // Comes before addRigidBody, which looks at the static and kinematic flags when it files the
  // body, and which would overwrite its gravity if BT_DISABLE_WORLD_GRAVITY were not yet set.
  ApplyBodySettings(rec);
  world_->addRigidBody(rec.body.get());
  rec.inWorld = true;
  NoteAwake(slot);
}

// Copies the component's settings to the Bullet body, both during a build and for a body already
// in the world. Until the end rec.kinematic still holds the previous mode, and comparing it with
// the new one is how a switch is noticed.
void PhysicsSystem::ApplyBodySettings(BodyRec& rec) {
  Rigidbody* rb = rec.rb.get();
  if (!rb || !rec.body) return;
  btRigidBody& body = *rec.body;
  const bool kinematic = rb->m_IsKinematic;
  const btScalar mass = std::max(rb->m_Mass, 1e-7f);

  // Gravity is ours to set per body.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

  if (kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    if (!rec.kinematic) {
      // A body that turns kinematic loses the velocity it had from simulation; one that already
      // was kinematic keeps its own.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Inertia grows with mass for the same shapes.
    if (mass != rec.inertiaMass) {
      // Scales the stored inertia instead of asking the shape again: an inertia of 2 at mass 4
      // becomes 3 at mass 6. BuildBody sets inertiaMass, at no less than 1e-7, before the first
      // call, so the division holds.
      rec.inertia = rec.inertia * (mass / rec.inertiaMass);
      rec.inertiaMass = mass;
    }
    body.setMassProps(mass, ToBt(rec.inertia));
    if (rec.kinematic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      // Has to be the forced form: Bullet's ordinary activation does not replace
      // DISABLE_DEACTIVATION, so the body would stay awake for good after having been kinematic.
      body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
  }
  // After the mass: a zero mass marks a body static, and a kinematic one must stay on Bullet's
  // list of moving bodies to be switched back to dynamic later.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rec.triggerBody) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  // Static, kinematic or pushing: which islands it can join.
  world_->ForgetIslands();
  // setMassProps changes the local inertia; this carries it over into world axes for the current
  // rotation.
  body.updateInertiaTensor();
  // Bullet multiplies the acceleration by the body's mass inside setGravity, so the mass must be
  // set before this line.
  body.setGravity(!kinematic && rb->m_UseGravity ? ToBt(gravity_) : btVector3(0, 0, 0));

  const RigidbodyConstraints c = rb->m_Constraints;
  // A factor of 0 cancels motion along that world axis, and 1 leaves it free.
  body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
  // The damping value depends on the step length. While dampingDt_ is not positive, the fixed time
  // step stands in for it.
  const float dt = dampingDt_ > 0 ? dampingDt_ : Time::fixedDeltaTime();
  body.setDamping(DampingFor(rb->m_Drag, dt), DampingFor(rb->m_AngularDrag, dt));

  if (!rec.parts.empty()) {
    // A Bullet body has one friction and one restitution, so the first part speaks for the whole
    // compound. Parts follow the serial order of the body's colliders.
    const Collider* first = colliders_[static_cast<std::size_t>(rec.parts[0])].collider.get();
    if (first) {
      body.setFriction(first->material().friction);
      body.setRestitution(first->material().bounciness);
    }
  }
  rec.kinematic = kinematic;
  rec.dynamic = !kinematic;
  rec.detect = rb->m_DetectCollisions;
  PackBodySides(rec);
  MarkRestless(rec.body.get());
  if (rb->slot_ >= 0) NoteAwake(rb->slot_);
}

void PhysicsSystem::BodySettingsChanged(Rigidbody& rb) {
  BodyRec* rec = BodyOf(rb);
  if (!rec) return;
  if (!rec->inWorld) return;  // the build applies everything
  ApplyBodySettings(*rec);
  // A sleeping body would otherwise not react to the change, for example to gravity being switched
  // on.
  if (rec->dynamic) rec->body->activate(true);
}

Vector3 PhysicsSystem::BodyVelocity(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  return rec ? FromBt(rec->body->getLinearVelocity()) : Vector3();
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  NoteAwake(rb.slot_);
  MarkRestless(rec->body.get());
  // Frozen axes are removed at once: with X frozen, (3, 4, 0) is stored as (0, 4, 0).
  rec->body->setLinearVelocity(ToBt(v) * rec->body->getLinearFactor());
  // Setting a zero velocity does not wake a sleeping body.
  if (v.sqrMagnitude() > 0) rec->body->activate(true);
}

Vector3 PhysicsSystem::BodyAngularVelocity(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  return rec ? FromBt(rec->body->getAngularVelocity()) : Vector3();
}

void PhysicsSystem::AddBodyForce(Rigidbody& rb, const Vector3& f, ForceMode mode) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  // Forces are summed as force and as velocity change. For mass 2 and a vector of length 10, Force
  // adds a force of 10, Acceleration a force of 20, Impulse a velocity of 5 and VelocityChange a
  // velocity of 10.
  const float mass = std::max(rb.m_Mass, 1e-7f);
  switch (mode) {
    case ForceMode::Force: rec->force += f; break;
    case ForceMode::Acceleration: rec->force += f * mass; break;
    case ForceMode::Impulse: rec->deltaV += f / mass; break;
    case ForceMode::VelocityChange: rec->deltaV += f; break;
  }
  // Nothing has been handed to Bullet yet; the flag marks that the sums hold something to apply.
  rec->pending = true;
  NoteAwake(rb.slot_);
  MarkRestless(rec->body.get());
}

void PhysicsSystem::AddBodyTorque(Rigidbody& rb, const Vector3& t, ForceMode mode) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  // The four modes keep separate sums instead of being converted as in AddBodyForce, because the
  // conversion needs the inertia tensor, which changes with the body's rotation.
  switch (mode) {
    case ForceMode::Force: rec->torque += t; break;
    case ForceMode::Acceleration: rec->angularAccel += t; break;
    case ForceMode::Impulse: rec->angularImpulse += t; break;
    case ForceMode::VelocityChange: rec->deltaW += t; break;
  }
  rec->pending = true;
  NoteAwake(rb.slot_);
  MarkRestless(rec->body.get());
}

// A null pointer leaves that half of the pose as it is. For a registered kinematic body the target
// is stored, and a later call replaces it. Otherwise the transform is written directly, and
// StampBody treats that as a teleport at the next sync.
void PhysicsSystem::MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
  BodyRec* rec = BodyOf(rb);
  if (rec && rb.m_IsKinematic) {
    if (position) {
      rec->movePosition = *position;
      rec->hasMovePosition = true;
    }
    if (rotation) {
      rec->moveRotation = Quaternion::Normalize(*rotation);
      rec->hasMoveRotation = true;
    }
    return;
  }
  Transform& t = rb.transform();
  if (position && rotation)
    t.SetPositionAndRotation(*position, *rotation);
  else if (position)
    t.SetPosition(*position);
  else if (rotation)
    t.SetRotation(*rotation);
}

void PhysicsSystem::SleepBody(Rigidbody& rb) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  // The velocities are cleared so that the body does not resume its old motion when something
  // wakes it.
  rec->body->setLinearVelocity(btVector3(0, 0, 0));
  rec->body->setAngularVelocity(btVector3(0, 0, 0));
  rec->body->forceActivationState(ISLAND_SLEEPING);
  MarkRestless(rec->body.get());
}

void PhysicsSystem::WakeBody(Rigidbody& rb) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  // This also resets Bullet's deactivation timer, so the body gets the full waiting time before it
  // can fall asleep again.
  rec->body->activate(true);
  NoteAwake(rb.slot_);
  MarkRestless(rec->body.get());
}

bool PhysicsSystem::IsBodySleeping(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  // An unregistered body counts as not sleeping.
  return rec && !rec->body->isActive();
}

// ---------------------------------------------------------------------------------------------
// Sync

void PhysicsSystem::ProcessDirty() {
  // Colliders come before bodies because this pass builds the shapes that BuildBody combines, and
  // queues further bodies as attachments change. The loops go by index and read the size afresh,
  // so entries added on the way are handled too.
  for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
    const int slot = dirtyColliders_[i];
    ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
    // Flag and bits are taken before the work starts, so a request made during it is queued anew
    // instead of being lost.
    rec.queued = false;
    unsigned dirty = rec.dirty;
    rec.dirty = 0;
    // A collider removed after it was queued leaves its slot in the list.
    if (!rec.live) continue;
    Collider* c = rec.collider.get();
    if (!c) continue;
    if (dirty & kAttach) {
      int body = FindBodySlot(*c);
      if (body != rec.body) {
        Detach(slot);
        if (body >= 0) {
          BodyRec& b = bodies_[static_cast<std::size_t>(body)];
          // Keeps the body's colliders ordered by serial: 5 goes between 3 and 9. The order of the
          // parts, and so which material the body takes, then does not depend on the order of
          // queueing.
          auto at = std::lower_bound(b.colliders.begin(), b.colliders.end(), rec.serial, [&](int s, std::uint64_t serial) {
            return colliders_[static_cast<std::size_t>(s)].serial < serial;
          });
          b.colliders.insert(at, slot);
          rec.body = body;
          QueueBody(body);
        }
        dirty |= kObject;
      }
    }
    const Vector3 scale = Collider::ShapeScale(c->transform());
    // Scale is built into the shape, so a changed scale needs a new shape even when nobody asked
    // for one.
    if ((dirty & kShape) || !rec.shape.shape || !(scale == rec.scale)) {
      rec.scale = scale;
      BuildColliderShape(rec);
      dirty |= kObject;
    }
    const bool trigger = c->isTrigger();
    // A changed trigger flag can turn a part into a follower or back, and for a static collider it
    // changes the response flag, so the object is rebuilt.
    if (trigger != rec.trigger) dirty |= kObject;
    rec.trigger = trigger;
    rec.layer = c->gameObject().layer();
    if (rec.object) PackSide(rec.object.get());
    if (dirty & kObject) {
      // A static collider gets its object right here. One on a body waits for the second loop,
      // where BuildBody makes it a part or a follower.
      if (rec.body < 0)
        BuildStaticOrFollower(slot, Role::Static);
      else
        QueueBody(rec.body);
    }
  }
  dirtyColliders_.clear();
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
    const int slot = dirtyBodies_[i];
    BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
    rec.queued = false;
    if (rec.live) BuildBody(slot);
  }
  dirtyBodies_.clear();
  // Released last: by now the objects and bodies that used these shapes have been rebuilt with new
  // ones or removed.
  retiredShapes_.clear();
  retiredCompounds_.clear();
}

namespace {

// Mixes the address, since aligned pointers share their low bits, and takes the slot from the
// upper half of the product. The mask works because the table size is a power of two: 64, then
// doubled.
std::size_t HomeOf(const Transform* t, std::size_t mask) {
  std::uint64_t v = reinterpret_cast<std::uintptr_t>(t);
  v ^= v >> 17;
  v *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(v >> 32) & mask;
}

}  // namespace

// Probes forward from the home slot until it meets the transform or an empty entry. Growth keeps
// the table at most half full, so an empty entry exists and the loop ends. The pointer returned
// holds until the next add or drop, which can move entries.
PhysicsSystem::OnTransform* PhysicsSystem::FindOnTransform(const Transform* t) {
  if (onTransform_.empty()) return nullptr;
  const std::size_t mask = onTransform_.size() - 1;
  for (std::size_t i = HomeOf(t, mask);; i = (i + 1) & mask) {
    OnTransform& e = onTransform_[i];
    if (e.transform == t) return &e;
    if (!e.transform) return nullptr;
  }
}

PhysicsSystem::OnTransform& PhysicsSystem::AddOnTransform(const Transform* t) {
  if (OnTransform* found = FindOnTransform(t)) return *found;
  // Expects that the transform is absent and that there is room, both of which are settled before
  // it is called.
  auto place = [this](const OnTransform& e) -> OnTransform& {
    const std::size_t mask = onTransform_.size() - 1;
    std::size_t i = HomeOf(e.transform, mask);
    while (onTransform_[i].transform) i = (i + 1) & mask;
    onTransform_[i] = e;
    ++onTransformCount_;
    return onTransform_[i];
  };
  // With 64 entries the 33rd transform triggers growth, as 33 * 2 = 66 exceeds 64, and the table
  // becomes 128. An empty table starts at 64.
  if ((onTransformCount_ + 1) * 2 > onTransform_.size()) {
    std::vector<OnTransform> old(std::max<std::size_t>(64, onTransform_.size() * 2));
    old.swap(onTransform_);
    // Starts again from zero because place counts the entries as it puts them back.
    onTransformCount_ = 0;
    for (const OnTransform& e : old)
      if (e.transform) place(e);
  }
  OnTransform e;
  e.transform = t;
  return place(e);
}

void PhysicsSystem::DropOnTransform(const Transform* t) {
  OnTransform* e = FindOnTransform(t);
  // The entry stays while a body or collider on this transform still uses it.
  if (!e || e->bodies >= 0 || e->colliders >= 0) return;
  // Linear probing: later entries of the run move back into the hole when their home allows.
  const std::size_t mask = onTransform_.size() - 1;
  std::size_t hole = static_cast<std::size_t>(e - onTransform_.data());
  onTransform_[hole] = OnTransform();
  --onTransformCount_;
  for (std::size_t j = (hole + 1) & mask; onTransform_[j].transform; j = (j + 1) & mask) {
    const std::size_t home = HomeOf(onTransform_[j].transform, mask);
    // Compares distances from the entry back to its home and to the hole, with the mask taking
    // care of wrap-around. For a hole at 5 and an entry at 7, home 4 gives 3 >= 2 and it moves;
    // home 6 gives 1 < 2 and it stays. Without this a lookup would stop at the hole and miss later
    // entries.
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      onTransform_[hole] = onTransform_[j];
      onTransform_[j] = OnTransform();
      hole = j;
    }
  }
}

void PhysicsSystem::ToStampBody(int slot) {
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  if (rec.toStamp) return;
  rec.toStamp = true;
  stampBodies_.push_back(slot);
}

void PhysicsSystem::ToStampCollider(int slot) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  if (rec.toStamp) return;
  rec.toStamp = true;
  stampColliders_.push_back(slot);
}

// Carries a transform write over to the Bullet body. Nothing happens when the stamp matches the
// recorded one, because the body already has that pose.
void PhysicsSystem::StampBody(int slot) {
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  if (!rec.live) return;
  // Not in the world yet: looked at again once it is.
  if (!rec.inWorld) {
    ToStampBody(slot);
    return;
  }
  const std::uint64_t stamp = rec.transform->changeStamp();
  if (stamp == rec.stamp) return;
  Rigidbody* rb = rec.rb.get();
  if (!rb) return;
  rec.stamp = stamp;
  // A teleport: no travel in between, the velocity stays.
  btTransform pose = BodyPose(*rb);
  rec.body->setWorldTransform(pose);
  rec.body->setInterpolationWorldTransform(pose);
  if (!rec.kinematic) rec.body->activate(true);
  NoteAwake(slot);
  MarkRestless(rec.body.get());
  // Moves the broadphase box now, so that a query made before the next step finds the body in its
  // new place.
  world_->updateSingleAabb(rec.body.get());
  for (int s : rec.colliders) {
    ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
    if (cr.role == Role::Follower) {
      // A follower is a separate Bullet object and has to be moved as well. The flag makes
      // StampCollider rewrite its pose even if its own stamp is unchanged, and since StampPass
      // takes bodies first this happens in the same pass.
      cr.poseDirty = true;
      ToStampCollider(s);
    }
  }
}

void PhysicsSystem::StampCollider(int slot) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  if (!rec.live) return;
  const int layer = rec.owner->layer();
  const std::uint64_t stamp = rec.transform->changeStamp();
  if (layer == rec.layer && stamp == rec.stamp && !rec.poseDirty) return;
  Collider* c = rec.collider.get();
  if (!c) return;
  if (layer != rec.layer) {
    rec.layer = layer;
    if (rec.role == Role::Part) {
      BodyRec& b = bodies_[static_cast<std::size_t>(rec.body)];
      // The body's layers are the union over its parts, so they are gathered again from the start:
      // another part may still be on the old layer.
      b.layers = 0;
      for (int s : b.parts) b.layers |= LayerBit(colliders_[static_cast<std::size_t>(s)].layer);
      PackSide(b.body.get());
      MarkRestless(b.body.get());
    } else if (rec.object) {
      PackSide(rec.object.get());
      MarkRestless(rec.object.get());
    }
  }
  const Transform& t = c->transform();
  if (stamp == rec.stamp && !rec.poseDirty) return;
  rec.stamp = stamp;
  rec.poseDirty = false;
  // The collider now hangs under another body or none. Moving its pose is pointless in that case,
  // since the rebuild reads it afresh.
  if (FindBodySlot(*c) != rec.body) {
    QueueCollider(slot, kAttach);
    return;
  }
  if (!(Collider::ShapeScale(t) == rec.scale)) {
    QueueCollider(slot, kShape);
    return;
  }
  switch (rec.role) {
    case Role::Static:
    case Role::Follower: {
      btTransform pose = ColliderPose(*c);
      rec.object->setWorldTransform(pose);
      rec.object->setInterpolationWorldTransform(pose);
      MarkRestless(rec.object.get());
      world_->updateSingleAabb(rec.object.get());
      break;
    }
    case Role::Part: {
      BodyRec& b = bodies_[static_cast<std::size_t>(rec.body)];
      Rigidbody* rb = b.rb.get();
      if (!rb) break;
      // When body and part move together the local pose stays the same, and the part has nothing
      // to update.
      btTransform local = BodyPose(*rb).inverse() * ColliderPose(*c);
      if (SamePose(local, rec.localPose)) break;
      // A child of a compound is moved in place. A body using the bare shape cannot hold an
      // offset, so it is rebuilt with a compound.
      if (b.compound && rec.child >= 0) {
        rec.localPose = local;
        b.compound->updateChildTransform(rec.child, local, true);
        if (b.inWorld) world_->updateSingleAabb(b.body.get());
        if (b.dynamic) b.body->activate(true);
        NoteAwake(rec.body);
        MarkRestless(b.body.get());
      } else {
        QueueBody(rec.body);
      }
      break;
    }
    case Role::None:
      // There is no object to move, perhaps because the shape was empty, so building one is tried
      // again.
      if (rec.body < 0) QueueCollider(slot, kObject);
      break;
  }
}

void PhysicsSystem::StampPass() {
  // What changed since the last pass: the records on the transforms that told us, and those
  // queued by the step (followers of bodies that moved, new colliders).
  // Records whose stamp, layer and pose already match (our own write-back) are left out: their
  // pass would find nothing to do.
  for (Transform* t : changedTransforms_) {
    t->TakeChange();
    const std::uint64_t stamp = t->changeStamp();
    const OnTransform* on = FindOnTransform(t);
    assert(on);
#ifndef NDEBUG
    // The records on it are those its object's components hold.
    std::vector<int> held[2], chained[2];
    for (const auto& comp : t->gameObject().components()) {
      if (const auto* rb = SceneObject::As<Rigidbody>(comp.get())) {
        if (rb->slot_ >= 0 && bodies_[static_cast<std::size_t>(rb->slot_)].transform == t) held[0].push_back(rb->slot_);
      } else if (const auto* c = SceneObject::As<Collider>(comp.get())) {
        if (c->slot_ >= 0 && colliders_[static_cast<std::size_t>(c->slot_)].transform == t) held[1].push_back(c->slot_);
      }
    }
    for (int s = on->bodies; s >= 0; s = bodies_[static_cast<std::size_t>(s)].nextOnTransform) chained[0].push_back(s);
    for (int s = on->colliders; s >= 0; s = colliders_[static_cast<std::size_t>(s)].nextOnTransform)
      chained[1].push_back(s);
    for (int k = 0; k < 2; ++k) {
      std::sort(held[k].begin(), held[k].end());
      std::sort(chained[k].begin(), chained[k].end());
      assert(held[k] == chained[k]);
    }
#endif
    for (int s = on->bodies; s >= 0;) {
      const BodyRec& rec = bodies_[static_cast<std::size_t>(s)];
      // A body outside the world is listed even with a matching stamp, and StampBody keeps it
      // listed until it has been added.
      if (!rec.inWorld || rec.stamp != stamp) ToStampBody(s);
      s = rec.nextOnTransform;
    }
    for (int s = on->colliders; s >= 0;) {
      const ColliderRec& rec = colliders_[static_cast<std::size_t>(s)];
      if (rec.stamp != stamp || rec.poseDirty || rec.owner->layer() != rec.layer) ToStampCollider(s);
      s = rec.nextOnTransform;
    }
  }
  changedTransforms_.clear();
  // In slot order, bodies first, as a pass over all records would take them.
  std::sort(stampBodies_.begin(), stampBodies_.end());
  // The count is fixed beforehand because StampBody can append a body that is not in the world
  // yet; walking to the live end would visit it again without end.
  const std::size_t bodiesNow = stampBodies_.size();
  for (std::size_t i = 0; i < bodiesNow; ++i) {
    const int slot = stampBodies_[i];
    // Cleared before the call, or ToStampBody would take the body for already listed and not put
    // it back.
    bodies_[static_cast<std::size_t>(slot)].toStamp = false;
    StampBody(slot);
  }
  // A body left for later put itself back at the end.
  stampBodies_.erase(stampBodies_.begin(), stampBodies_.begin() + static_cast<std::ptrdiff_t>(bodiesNow));
  std::sort(stampColliders_.begin(), stampColliders_.end());
  // This loop walks the vector itself, so what StampCollider calls must not append to
  // stampColliders_; it asks for rebuilds through the dirty lists instead.
  for (int slot : stampColliders_) {
    colliders_[static_cast<std::size_t>(slot)].toStamp = false;
    StampCollider(slot);
  }
  stampColliders_.clear();
  // Changes of parent, scale or offset found above are built now, so that they do not wait for the
  // next sync.
  if (!dirtyColliders_.empty() || !dirtyBodies_.empty()) ProcessDirty();
}

void PhysicsSystem::Sync() {
  // Runs first so that new bodies and colliders have their objects and stamps before StampPass
  // compares transforms with them.
  ProcessDirty();
  StampPass();
}

}  // namespace engine
