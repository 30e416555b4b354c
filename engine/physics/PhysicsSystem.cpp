#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {

// Slow bodies fall asleep below these speeds (units and radians per second), after Bullet's
// deactivation time; low enough that sliding pieces do not freeze mid-slide.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

btScalar MaxRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btScalar d = std::fabs(a.getRotation().dot(b.getRotation()));
  return d > 1.0f - 1e-7f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

bool Doomed(const Collider& c) {
  if (c.IsDestroyPending()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().IsDestroyPending()) return true;
  return false;
}

btVector3 InertiaOf(const btCollisionShape* shape, btScalar mass) {
  btVector3 inertia(0, 0, 0);
  if (shape->isConvex() || shape->isCompound()) {
    shape->calculateLocalInertia(mass, inertia);
  } else {
    // Concave shapes have no inertia of their own in Bullet: use their box.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = mx - mn;
    inertia.setValue(mass / 12.0f * (e.y() * e.y() + e.z() * e.z()), mass / 12.0f * (e.x() * e.x() + e.z() * e.z()),
                     mass / 12.0f * (e.x() * e.x() + e.y() * e.y()));
  }
  // Degenerate (zero-scale) shapes: keep a tiny but finite inertia.
  const btScalar floor = mass * 1e-8f;
  inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
  return inertia;
}

// Bullet's damping multiplies the velocity by (1 - d)^dt; ours by 1 / (1 + drag * dt).
btScalar DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bullet hooks

class PhysicsSystem::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, PhysicsSystem* system) : btCollisionDispatcher(config), system_(system) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return system_->Classify(a, b) != PairKind::None;
  }
  PhysicsSystem* system_;
};

class PhysicsSystem::PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsSystem* system) : system_(system) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return system_->BroadphaseAccepts(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const PhysicsSystem* system_;
};

void PhysicsSystem::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto& d = static_cast<Dispatcher&>(dispatcher);
  PhysicsSystem& sys = *d.system_;
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const PairKind kind = sys.Classify(o0, o1);
  auto clear = [&] {
    if (!pair.m_algorithm) return;
    sys.manifoldScratch_.resize(0);
    pair.m_algorithm->getAllContactManifolds(sys.manifoldScratch_);
    for (int i = 0; i < sys.manifoldScratch_.size(); ++i) sys.manifoldScratch_[i]->clearManifold();
  };
  if (kind == PairKind::None) {
    // Stale points of a pair that stopped counting must not read as contact.
    clear();
    return;
  }
  // Solid contacts between sleeping objects stay as they were; trigger overlaps are tested
  // afresh every step, so sleeping bodies keep reporting and only exact overlaps count.
  if (kind == PairKind::Solid && !o0->isActive() && !o1->isActive()) return;
  if (kind == PairKind::Trigger) clear();
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

// ---------------------------------------------------------------------------------------------
// Set-up

PhysicsSystem::PhysicsSystem() {
  gCalculateCombinedRestitutionCallback = &MaxRestitution;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
  dispatcher_->setNearCallback(&PhysicsSystem::NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static and sleeping objects keep their boxes; whatever we move we update ourselves.
  world_->setForceUpdateAllAabbs(false);
  emptyShape_ = std::make_unique<btEmptyShape>();
  for (auto& row : matrix_) row = ~0u;
}

PhysicsSystem::~PhysicsSystem() {
  for (auto& rec : colliders_) {
    if (!rec.live) continue;
    if (rec.object) world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
    if (Collider* c = rec.collider.get()) c->slot_ = -1;
  }
  for (auto& rec : bodies_) {
    if (!rec.live) continue;
    if (rec.inWorld) world_->removeRigidBody(rec.body.get());
    rec.inWorld = false;
    if (Rigidbody* rb = rec.rb.get()) rb->slot_ = -1;
  }
  bodies_.clear();
  colliders_.clear();
  retiredShapes_.clear();
  retiredCompounds_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  filter_.reset();
  dispatcher_.reset();
  config_.reset();
}

PhysicsSystem& PhysicsSystem::Get() { return Engine::Get().System<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsSystem::QueueCollider(int slot, unsigned dirty) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  rec.dirty |= dirty;
  if (!rec.queued) {
    rec.queued = true;
    dirtyColliders_.push_back(slot);
  }
}

void PhysicsSystem::QueueBody(int slot) {
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  if (!rec.queued) {
    rec.queued = true;
    dirtyBodies_.push_back(slot);
  }
}

namespace {
// A freed slot when there is one, else a new record at the end.
template <class Rec>
int TakeSlot(std::vector<Rec>& records, std::vector<int>& freed) {
  if (!freed.empty()) {
    const int slot = freed.back();
    freed.pop_back();
    return slot;
  }
  records.emplace_back();
  return static_cast<int>(records.size()) - 1;
}
}  // namespace

void PhysicsSystem::AddCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  const int slot = TakeSlot(colliders_, freeColliders_);
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  rec.collider.Reset(&c);
  rec.serial = c.InstanceId();
  rec.live = true;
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
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  const int slot = c.slot_;
  if (slot < 0) return;
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  Detach(slot);
  DropObject(rec);
  // A body may still point at the shape until it is rebuilt at the next sync.
  if (rec.shape.shape) retiredShapes_.push_back(std::move(rec.shape));
  rec.shape = ColliderShape();
  rec.live = false;
  rec.collider.Reset();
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
  } else if (rec.body >= 0) {
    QueueBody(rec.body);
  }
}

int PhysicsSystem::FindBodySlot(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<const Rigidbody*>(comp.get()))
        if (rb->slot_ >= 0) return rb->slot_;
    }
  }
  return -1;
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider& c) const {
  int body = -1;
  if (c.slot_ >= 0) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(c.slot_)];
    body = (rec.dirty & kAttach) || rec.stamp != c.transform().changeStamp() ? FindBodySlot(c) : rec.body;
  } else {
    body = FindBodySlot(c);
  }
  return body >= 0 ? bodies_[static_cast<std::size_t>(body)].rb.get() : nullptr;
}

void PhysicsSystem::MarkSubtreeColliders(Transform& root) {
  if (liveColliders_ == 0) return;
  for (const auto& comp : root.gameObject().components()) {
    if (auto* c = dynamic_cast<Collider*>(comp.get()))
      if (c->slot_ >= 0) QueueCollider(c->slot_, kAttach);
  }
  for (Transform* child : root.children()) MarkSubtreeColliders(*child);
}

void PhysicsSystem::Detach(int colliderSlot) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(colliderSlot)];
  if (rec.body < 0) return;
  BodyRec& body = bodies_[static_cast<std::size_t>(rec.body)];
  auto it = std::find(body.colliders.begin(), body.colliders.end(), colliderSlot);
  if (it != body.colliders.end()) body.colliders.erase(it);
  QueueBody(rec.body);
  if (rec.role == Role::Follower) DropObject(rec);
  rec.role = Role::None;
  rec.body = -1;
  rec.child = -1;
}

void PhysicsSystem::DropObject(ColliderRec& rec) {
  if (!rec.object) return;
  world_->removeCollisionObject(rec.object.get());
  rec.object.reset();
  if (rec.role == Role::Static || rec.role == Role::Follower) rec.role = Role::None;
}

btTransform PhysicsSystem::ColliderPose(const Collider& c) const {
  return ToBt(c.ShapePosition(), c.transform().rotation());
}

btTransform PhysicsSystem::BodyPose(const Rigidbody& rb) const {
  const Transform& t = rb.transform();
  return ToBt(t.position(), t.rotation());
}

void PhysicsSystem::BuildColliderShape(ColliderRec& rec) {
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

void PhysicsSystem::BuildStaticOrFollower(int slot, Role role) {
  ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
  DropObject(rec);
  Collider* c = rec.collider.get();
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
  if (rec.trigger || role == Role::Follower) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setUserIndex(role == Role::Static ? kStatic : kFollower);
  obj->setUserIndex2(slot);
  // Never simulated; contacts with it are driven by the other side (triggers always are).
  obj->forceActivationState(ISLAND_SLEEPING);
  rec.object = std::move(obj);
  rec.role = role;
  ApplyMaterial(rec);
  world_->addCollisionObject(rec.object.get());
  rec.poseDirty = false;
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

void PhysicsSystem::AddBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  const int slot = TakeSlot(bodies_, freeBodies_);
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  rec.rb.Reset(&rb);
  rec.live = true;
  rec.queued = false;
  rec.inWorld = false;
  rec.triggerBody = false;
  rec.kinematic = rb.m_IsKinematic;
  rec.dynamic = !rb.m_IsKinematic;
  rec.detect = rb.m_DetectCollisions;
  rec.pending = rec.hasMovePosition = rec.hasMoveRotation = false;
  rec.force = rec.torque = rec.deltaV = rec.deltaW = rec.angularImpulse = rec.angularAccel = Vector3();
  rec.preVelocity = Vector3();
  rec.layers = 0;
  rec.colliders.clear();
  rec.parts.clear();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.m_Mass, 1e-7f), nullptr, emptyShape_.get(),
                                                btVector3(1, 1, 1));
  rec.body = std::make_unique<btRigidBody>(info);
  rec.body->setUserIndex(kBody);
  rec.body->setUserIndex2(slot);
  rec.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  btTransform pose = BodyPose(rb);
  rec.body->setWorldTransform(pose);
  rec.body->setInterpolationWorldTransform(pose);
  rec.stamp = rb.transform().changeStamp();
  rb.slot_ = slot;
  ++liveBodies_;
  QueueBody(slot);
  MarkSubtreeColliders(rb.transform());
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  const int slot = rb.slot_;
  if (slot < 0) return;
  BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
  RemoveBodyFromWorld(rec);
  // Its colliders find their new place (an outer body, or static) at the next sync.
  for (int s : rec.colliders) {
    ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
    if (cr.role == Role::Follower) DropObject(cr);
    cr.role = Role::None;
    cr.body = -1;
    cr.child = -1;
    QueueCollider(s, kAttach | kObject);
  }
  rec.colliders.clear();
  rec.parts.clear();
  rec.body.reset();
  rec.compound.reset();
  rec.live = false;
  ++rec.epoch;
  rec.rb.Reset();
  rb.slot_ = -1;
  freeBodies_.push_back(slot);
  --liveBodies_;
}

void PhysicsSystem::RemoveBodyFromWorld(BodyRec& rec) {
  if (!rec.inWorld) return;
  world_->removeRigidBody(rec.body.get());
  rec.inWorld = false;
}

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
  const bool triggerBody = solids.empty() && !triggers.empty();
  std::vector<int>& parts = triggerBody ? triggers : solids;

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
      DropObject(cr);
      cr.role = Role::Part;
      cr.localPose = inverse * ColliderPose(*cr.collider.get());
      cr.stamp = cr.collider->transform().changeStamp();
      cr.poseDirty = false;
    }
    const ColliderRec& first = colliders_[static_cast<std::size_t>(parts[0])];
    if (parts.size() == 1 && IsIdentity(first.localPose)) {
      shape = first.shape.shape.get();
      colliders_[static_cast<std::size_t>(parts[0])].child = -1;
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
      for (std::size_t i = 0; i < parts.size(); ++i) {
        ColliderRec& cr = colliders_[static_cast<std::size_t>(parts[i])];
        compound->addChildShape(cr.localPose, cr.shape.shape.get());
        cr.child = static_cast<int>(i);
      }
      shape = compound.get();
    }
  }
  rec.body->setCollisionShape(shape);
  if (rec.compound) retiredCompounds_.push_back(std::move(rec.compound));
  rec.compound = std::move(compound);

  // Followers: the body's triggers when it also has solid colliders.
  if (!triggerBody) {
    for (int s : triggers) BuildStaticOrFollower(s, Role::Follower);
  }

  btScalar mass = std::max(rb->m_Mass, 1e-7f);
  btVector3 inertia = parts.empty() ? btVector3(mass / 6.0f, mass / 6.0f, mass / 6.0f) : InertiaOf(shape, mass);
  rec.inertia = FromBt(inertia);
  rec.inertiaMass = mass;

  rec.body->setWorldTransform(bodyPose);
  rec.body->setInterpolationWorldTransform(bodyPose);
  rec.stamp = rb->transform().changeStamp();
  ApplyBodySettings(rec);
  world_->addRigidBody(rec.body.get());
  rec.inWorld = true;
}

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
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Inertia grows with mass for the same shapes.
    if (mass != rec.inertiaMass) {
      rec.inertia = rec.inertia * (mass / rec.inertiaMass);
      rec.inertiaMass = mass;
    }
    body.setMassProps(mass, ToBt(rec.inertia));
    if (rec.kinematic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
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
  body.updateInertiaTensor();
  body.setGravity(!kinematic && rb->m_UseGravity ? ToBt(gravity_) : btVector3(0, 0, 0));

  const RigidbodyConstraints c = rb->m_Constraints;
  body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
  const float dt = dampingDt_ > 0 ? dampingDt_ : Time::fixedDeltaTime();
  body.setDamping(DampingFor(rb->m_Drag, dt), DampingFor(rb->m_AngularDrag, dt));

  if (!rec.parts.empty()) {
    const Collider* first = colliders_[static_cast<std::size_t>(rec.parts[0])].collider.get();
    if (first) {
      body.setFriction(first->material().friction);
      body.setRestitution(first->material().bounciness);
    }
  }
  rec.kinematic = kinematic;
  rec.dynamic = !kinematic;
  rec.detect = rb->m_DetectCollisions;
}

void PhysicsSystem::BodySettingsChanged(Rigidbody& rb) {
  BodyRec* rec = BodyOf(rb);
  if (!rec) return;
  if (!rec->inWorld) return;  // the build applies everything
  ApplyBodySettings(*rec);
  if (rec->dynamic) rec->body->activate(true);
}

Vector3 PhysicsSystem::BodyVelocity(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  return rec ? FromBt(rec->body->getLinearVelocity()) : Vector3();
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  rec->body->setLinearVelocity(ToBt(v) * rec->body->getLinearFactor());
  if (v.sqrMagnitude() > 0) rec->body->activate(true);
}

Vector3 PhysicsSystem::BodyAngularVelocity(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  return rec ? FromBt(rec->body->getAngularVelocity()) : Vector3();
}

void PhysicsSystem::SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  Vector3 clamped = Vector3::ClampMagnitude(w, std::max(0.0f, rb.m_MaxAngularVelocity));
  rec->body->setAngularVelocity(ToBt(clamped) * rec->body->getAngularFactor());
  if (w.sqrMagnitude() > 0) rec->body->activate(true);
}

void PhysicsSystem::AddBodyForce(Rigidbody& rb, const Vector3& f, ForceMode mode) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  const float mass = std::max(rb.m_Mass, 1e-7f);
  switch (mode) {
    case ForceMode::Force: rec->force += f; break;
    case ForceMode::Acceleration: rec->force += f * mass; break;
    case ForceMode::Impulse: rec->deltaV += f / mass; break;
    case ForceMode::VelocityChange: rec->deltaV += f; break;
  }
  rec->pending = true;
}

void PhysicsSystem::AddBodyTorque(Rigidbody& rb, const Vector3& t, ForceMode mode) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  switch (mode) {
    case ForceMode::Force: rec->torque += t; break;
    case ForceMode::Acceleration: rec->angularAccel += t; break;
    case ForceMode::Impulse: rec->angularImpulse += t; break;
    case ForceMode::VelocityChange: rec->deltaW += t; break;
  }
  rec->pending = true;
}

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
  rec->body->setLinearVelocity(btVector3(0, 0, 0));
  rec->body->setAngularVelocity(btVector3(0, 0, 0));
  rec->body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsSystem::WakeBody(Rigidbody& rb) {
  BodyRec* rec = BodyOf(rb);
  if (!rec || rb.m_IsKinematic) return;
  rec->body->activate(true);
}

bool PhysicsSystem::IsBodySleeping(const Rigidbody& rb) const {
  const BodyRec* rec = BodyOf(rb);
  return rec && !rec->body->isActive();
}

// ---------------------------------------------------------------------------------------------
// Sync

void PhysicsSystem::ProcessDirty() {
  for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
    const int slot = dirtyColliders_[i];
    ColliderRec& rec = colliders_[static_cast<std::size_t>(slot)];
    rec.queued = false;
    unsigned dirty = rec.dirty;
    rec.dirty = 0;
    if (!rec.live) continue;
    Collider* c = rec.collider.get();
    if (!c) continue;
    if (dirty & kAttach) {
      int body = FindBodySlot(*c);
      if (body != rec.body) {
        Detach(slot);
        if (body >= 0) {
          BodyRec& b = bodies_[static_cast<std::size_t>(body)];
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
    if ((dirty & kShape) || !rec.shape.shape || !(scale == rec.scale)) {
      rec.scale = scale;
      BuildColliderShape(rec);
      dirty |= kObject;
    }
    const bool trigger = c->isTrigger();
    if (trigger != rec.trigger) dirty |= kObject;
    rec.trigger = trigger;
    rec.layer = c->gameObject().layer();
    if (dirty & kObject) {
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
  retiredShapes_.clear();
  retiredCompounds_.clear();
}

void PhysicsSystem::StampPass() {
  for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
    BodyRec& rec = bodies_[slot];
    if (!rec.live || !rec.inWorld) continue;
    Rigidbody* rb = rec.rb.get();
    if (!rb) continue;
    const std::uint64_t stamp = rb->transform().changeStamp();
    if (stamp == rec.stamp) continue;
    rec.stamp = stamp;
    // A teleport: no travel in between, the velocity stays.
    btTransform pose = BodyPose(*rb);
    rec.body->setWorldTransform(pose);
    rec.body->setInterpolationWorldTransform(pose);
    if (!rec.kinematic) rec.body->activate(true);
    world_->updateSingleAabb(rec.body.get());
    for (int s : rec.colliders) {
      ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
      if (cr.role == Role::Follower) cr.poseDirty = true;
    }
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRec& rec = colliders_[i];
    if (!rec.live) continue;
    Collider* c = rec.collider.get();
    if (!c) continue;
    const int layer = c->gameObject().layer();
    if (layer != rec.layer) {
      rec.layer = layer;
      if (rec.role == Role::Part) {
        BodyRec& b = bodies_[static_cast<std::size_t>(rec.body)];
        b.layers = 0;
        for (int s : b.parts) b.layers |= LayerBit(colliders_[static_cast<std::size_t>(s)].layer);
      }
    }
    const Transform& t = c->transform();
    const std::uint64_t stamp = t.changeStamp();
    if (stamp == rec.stamp && !rec.poseDirty) continue;
    rec.stamp = stamp;
    rec.poseDirty = false;
    const int slot = static_cast<int>(i);
    if (FindBodySlot(*c) != rec.body) {
      QueueCollider(slot, kAttach);
      continue;
    }
    if (!(Collider::ShapeScale(t) == rec.scale)) {
      QueueCollider(slot, kShape);
      continue;
    }
    switch (rec.role) {
      case Role::Static:
      case Role::Follower: {
        btTransform pose = ColliderPose(*c);
        rec.object->setWorldTransform(pose);
        rec.object->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(rec.object.get());
        break;
      }
      case Role::Part: {
        BodyRec& b = bodies_[static_cast<std::size_t>(rec.body)];
        Rigidbody* rb = b.rb.get();
        if (!rb) break;
        btTransform local = BodyPose(*rb).inverse() * ColliderPose(*c);
        if (SamePose(local, rec.localPose)) break;
        if (b.compound && rec.child >= 0) {
          rec.localPose = local;
          b.compound->updateChildTransform(rec.child, local, true);
          if (b.inWorld) world_->updateSingleAabb(b.body.get());
          if (b.dynamic) b.body->activate(true);
        } else {
          QueueBody(rec.body);
        }
        break;
      }
      case Role::None:
        if (rec.body < 0) QueueCollider(slot, kObject);
        break;
    }
  }
  if (!dirtyColliders_.empty() || !dirtyBodies_.empty()) ProcessDirty();
}

void PhysicsSystem::Sync() {
  ProcessDirty();
  StampPass();
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsSystem::OnFixedStep() { Simulate(Time::fixedDeltaTime()); }

void PhysicsSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (delivering_) {
    Log::Error("Physics cannot step from inside a contact callback");
    return;
  }
  Sync();
  ApplyPending(dt);
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  CollectEvents();
  Deliver();
}

void PhysicsSystem::ApplyPending(float dt) {
  const bool redamp = dt != dampingDt_;
  dampingDt_ = dt;
  for (BodyRec& rec : bodies_) {
    if (!rec.live || !rec.inWorld) continue;
    btRigidBody& body = *rec.body;
    if (redamp) {
      if (const Rigidbody* rb = rec.rb.get()) body.setDamping(DampingFor(rb->m_Drag, dt), DampingFor(rb->m_AngularDrag, dt));
    }
    if (rec.kinematic) {
      rec.awakeAtStep = true;
      rec.preVelocity = FromBt(body.getLinearVelocity());
      if (rec.hasMovePosition || rec.hasMoveRotation) {
        // Travel to the target during the step: Bullet derives the velocity from the move.
        btTransform t = body.getWorldTransform();
        if (rec.hasMovePosition) t.setOrigin(ToBt(rec.movePosition));
        if (rec.hasMoveRotation) t.setRotation(ToBt(rec.moveRotation));
        body.setWorldTransform(t);
        rec.moved = true;
        rec.hasMovePosition = rec.hasMoveRotation = false;
      }
      rec.pending = false;
      continue;
    }
    if (rec.pending) {
      rec.pending = false;
      body.activate(true);
      if (rec.force.sqrMagnitude() > 0) body.applyCentralForce(ToBt(rec.force));
      if (rec.torque.sqrMagnitude() > 0) body.applyTorque(ToBt(rec.torque));
      if (rec.deltaV.sqrMagnitude() > 0)
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(rec.deltaV) * body.getLinearFactor());
      Vector3 dw = rec.deltaW + rec.angularAccel * dt;
      if (dw.sqrMagnitude() > 0)
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(dw) * body.getAngularFactor());
      if (rec.angularImpulse.sqrMagnitude() > 0) body.applyTorqueImpulse(ToBt(rec.angularImpulse));
      rec.force = rec.torque = rec.deltaV = rec.deltaW = rec.angularImpulse = rec.angularAccel = Vector3();
    }
    rec.awakeAtStep = body.isActive();
    rec.preVelocity = rec.awakeAtStep ? FromBt(body.getLinearVelocity()) : Vector3();
  }
}

void PhysicsSystem::WriteBack() {
  for (BodyRec& rec : bodies_) {
    if (!rec.live || !rec.inWorld) continue;
    btRigidBody& body = *rec.body;
    if (rec.kinematic) {
      if (!rec.moved) continue;
      rec.moved = false;
    } else {
      if (!rec.awakeAtStep && !body.isActive()) continue;
    }
    Rigidbody* rb = rec.rb.get();
    if (!rb) continue;
    if (!rec.kinematic) {
      const btScalar maxW = std::max(0.0f, rb->m_MaxAngularVelocity);
      const btVector3 w = body.getAngularVelocity();
      if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    }
    const btTransform& pose = body.getWorldTransform();
    Transform& t = rb->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // The simulation's own move is no teleport.
    rec.stamp = t.changeStamp();
    for (int s : rec.colliders) {
      ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
      if (cr.role == Role::Follower) {
        cr.poseDirty = true;
      } else if (const Collider* c = cr.collider.get()) {
        cr.stamp = c->transform().changeStamp();
      }
    }
  }
}

bool PhysicsSystem::LayersCollide(std::uint32_t a, std::uint32_t b) const {
  while (a) {
    const int i = __builtin_ctz(a);
    if (matrix_[i] & b) return true;
    a &= a - 1;
  }
  return false;
}

PhysicsSystem::Side PhysicsSystem::SideOf(const btCollisionObject* o) const {
  const int slot = o->getUserIndex2();
  switch (o->getUserIndex()) {
    case kStatic: {
      const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
      return {-1, false, r.trigger, true, false, LayerBit(r.layer)};
    }
    case kFollower: {
      const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
      const BodyRec& b = bodies_[static_cast<std::size_t>(r.body)];
      return {r.body, b.dynamic, true, b.detect, false, LayerBit(r.layer)};
    }
    case kBody: {
      const BodyRec& b = bodies_[static_cast<std::size_t>(slot)];
      return {slot, b.dynamic, b.triggerBody, b.detect, b.parts.empty(), b.layers};
    }
    default: return {-1, false, false, false, true, 0};
  }
}

bool PhysicsSystem::BroadphaseAccepts(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (sa.empty || sb.empty) return false;
  if (sa.body < 0 && sb.body < 0) return false;  // static against static never counts
  return sa.body != sb.body;                     // nor a body against itself
}

PhysicsSystem::PairKind PhysicsSystem::Classify(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (sa.empty || sb.empty || !sa.detect || !sb.detect) return PairKind::None;
  if (!LayersCollide(sa.layers, sb.layers)) return PairKind::None;
  if (sa.trigger || sb.trigger) return sa.body >= 0 || sb.body >= 0 ? PairKind::Trigger : PairKind::None;
  return sa.dynamic || sb.dynamic ? PairKind::Solid : PairKind::None;
}

int PhysicsSystem::SoleCollider(const btCollisionObject* o) const {
  switch (o->getUserIndex()) {
    case kStatic:
    case kFollower: return o->getUserIndex2();
    case kBody: {
      const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
      return b.parts.size() == 1 ? b.parts[0] : -1;
    }
    default: return -1;
  }
}

int PhysicsSystem::PartCollider(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() != kBody) return SoleCollider(o);
  const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
  if (!b.compound) return b.parts.size() == 1 ? b.parts[0] : -1;
  if (childIndex < 0 || childIndex >= static_cast<int>(b.parts.size())) return -1;
  return b.parts[static_cast<std::size_t>(childIndex)];
}

bool PhysicsSystem::Alive(int slot, std::uint32_t epoch) const {
  if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return false;
  const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
  return r.live && r.epoch == epoch;
}

void PhysicsSystem::CollectEvents() {
  ++stepId_;
  events_.clear();
  contacts_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) CollectManifold(dispatcher_->getManifoldByIndexInternal(i));
  // Pairs not seen this step have ended. Walking backwards, RemoveAt only moves seen entries.
  for (int i = pairs_.size() - 1; i >= 0; --i) {
    const PairTable::Entry& e = pairs_[i];
    if (e.lastStep == stepId_) continue;
    const int lo = PairTable::LowSlot(e.key), hi = PairTable::HighSlot(e.key);
    if (Alive(lo, e.epochLow) && Alive(hi, e.epochHigh)) {
      const ColliderRec& a = colliders_[static_cast<std::size_t>(lo)];
      const ColliderRec& b = colliders_[static_cast<std::size_t>(hi)];
      const bool loFirst = a.serial < b.serial;
      Event ev;
      ev.serialA = loFirst ? a.serial : b.serial;
      ev.serialB = loFirst ? b.serial : a.serial;
      ev.slotA = loFirst ? lo : hi;
      ev.slotB = loFirst ? hi : lo;
      ev.epochA = loFirst ? e.epochLow : e.epochHigh;
      ev.epochB = loFirst ? e.epochHigh : e.epochLow;
      ev.type = EventType::Exit;
      ev.trigger = e.trigger;
      events_.push_back(ev);
    }
    pairs_.RemoveAt(i);
  }
}

void PhysicsSystem::CollectManifold(btPersistentManifold* m) {
  const int n = m->getNumContacts();
  if (n == 0) return;
  const btCollisionObject* o0 = m->getBody0();
  const btCollisionObject* o1 = m->getBody1();
  auto isCompound = [&](const btCollisionObject* o) {
    return o->getUserIndex() == kBody && bodies_[static_cast<std::size_t>(o->getUserIndex2())].compound != nullptr;
  };
  const bool compound0 = isCompound(o0), compound1 = isCompound(o1);
  if (!compound0 && !compound1) {
    ReportPair(SoleCollider(o0), SoleCollider(o1), m, (1u << n) - 1u);
    return;
  }
  struct Found {
    int c0, c1;
    unsigned mask;
  } found[MANIFOLD_CACHE_SIZE];
  int count = 0;
  for (int j = 0; j < n; ++j) {
    const btManifoldPoint& p = m->getContactPoint(j);
    const int c0 = compound0 ? PartCollider(o0, p.m_index0) : SoleCollider(o0);
    const int c1 = compound1 ? PartCollider(o1, p.m_index1) : SoleCollider(o1);
    int k = 0;
    while (k < count && (found[k].c0 != c0 || found[k].c1 != c1)) ++k;
    if (k == count) found[count++] = {c0, c1, 0u};
    found[k].mask |= 1u << j;
  }
  for (int k = 0; k < count; ++k) ReportPair(found[k].c0, found[k].c1, m, found[k].mask);
}

void PhysicsSystem::ReportPair(int slot0, int slot1, btPersistentManifold* m, unsigned pointMask) {
  if (slot0 < 0 || slot1 < 0 || slot0 == slot1) return;
  const ColliderRec& r0 = colliders_[static_cast<std::size_t>(slot0)];
  const ColliderRec& r1 = colliders_[static_cast<std::size_t>(slot1)];
  if (!r0.live || !r1.live) return;
  const bool trigger = r0.trigger || r1.trigger;
  if (!LayersCollide(LayerBit(r0.layer), LayerBit(r1.layer))) return;
  if (trigger) {
    if (r0.body < 0 && r1.body < 0) return;
    bool overlap = false;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if ((pointMask >> j) & 1u)
        if (m->getContactPoint(j).getDistance() <= 0.0f) overlap = true;
    if (!overlap) return;
  } else {
    auto dynamic = [&](int body) { return body >= 0 && bodies_[static_cast<std::size_t>(body)].dynamic; };
    if (!dynamic(r0.body) && !dynamic(r1.body)) return;
  }

  const std::uint64_t key = PairTable::Key(slot0, slot1);
  const int lo = PairTable::LowSlot(key), hi = PairTable::HighSlot(key);
  const std::uint32_t epochLo = colliders_[static_cast<std::size_t>(lo)].epoch;
  const std::uint32_t epochHi = colliders_[static_cast<std::size_t>(hi)].epoch;
  int index = pairs_.Find(key);
  bool enter = false;
  if (index >= 0 && pairs_[index].epochLow == epochLo && pairs_[index].epochHigh == epochHi) {
    PairTable::Entry& e = pairs_[index];
    if (e.lastStep == stepId_) return;  // already seen through another manifold
    e.lastStep = stepId_;
    if (e.trigger != trigger) {
      // Switching between trigger and solid ends one kind quietly and begins the other.
      e.trigger = trigger;
      enter = true;
    } else if (!trigger) {
      return;
    }
  } else {
    PairTable::Entry e;
    e.key = key;
    e.epochLow = epochLo;
    e.epochHigh = epochHi;
    e.lastStep = stepId_;
    e.trigger = trigger;
    if (index >= 0)
      pairs_[index] = e;
    else
      pairs_.Insert(e);
    enter = true;
  }

  const bool firstIs0 = r0.serial < r1.serial;
  Event ev;
  ev.serialA = firstIs0 ? r0.serial : r1.serial;
  ev.serialB = firstIs0 ? r1.serial : r0.serial;
  ev.slotA = firstIs0 ? slot0 : slot1;
  ev.slotB = firstIs0 ? slot1 : slot0;
  ev.epochA = firstIs0 ? r0.epoch : r1.epoch;
  ev.epochB = firstIs0 ? r1.epoch : r0.epoch;
  ev.trigger = trigger;
  if (enter) {
    ev.type = EventType::Enter;
    if (!trigger) {
      auto velocity = [&](int body) {
        return body >= 0 ? bodies_[static_cast<std::size_t>(body)].preVelocity : Vector3();
      };
      const Vector3 v0 = velocity(r0.body), v1 = velocity(r1.body);
      ev.relativeVelocity = firstIs0 ? v0 - v1 : v1 - v0;
      ev.contactBegin = static_cast<int>(contacts_.size());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        if (!((pointMask >> j) & 1u)) continue;
        const btManifoldPoint& p = m->getContactPoint(j);
        // Bullet's normal points from body 1 toward body 0.
        Vector3 normal = FromBt(p.m_normalWorldOnB);
        if (!firstIs0) normal = -normal;
        contacts_.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal, p.getDistance()});
      }
      ev.contactCount = static_cast<int>(contacts_.size()) - ev.contactBegin;
    }
    events_.push_back(ev);
  }
  if (trigger) {
    ev.type = EventType::Stay;
    ev.contactCount = 0;
    events_.push_back(ev);
  }
}

void PhysicsSystem::Deliver() {
  if (events_.empty()) return;
  std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    if (a.serialA != b.serialA) return a.serialA < b.serialA;
    if (a.serialB != b.serialB) return a.serialB < b.serialB;
    return a.type < b.type;
  });
  delivering_ = true;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
  delivering_ = false;
}

void PhysicsSystem::DeliverSide(const Event& e, bool sideA) {
  const int self = sideA ? e.slotA : e.slotB;
  const int other = sideA ? e.slotB : e.slotA;
  const std::uint32_t selfEpoch = sideA ? e.epochA : e.epochB;
  const std::uint32_t otherEpoch = sideA ? e.epochB : e.epochA;
  for (int pass = 0; pass < 2; ++pass) {
    if (!Alive(self, selfEpoch) || !Alive(other, otherEpoch)) return;
    Collider* selfCollider = colliders_[static_cast<std::size_t>(self)].collider.get();
    Collider* otherCollider = colliders_[static_cast<std::size_t>(other)].collider.get();
    if (!selfCollider || !otherCollider || Doomed(*selfCollider) || Doomed(*otherCollider)) return;
    SceneObject* target = &selfCollider->gameObject();
    if (pass == 1) {
      const int body = colliders_[static_cast<std::size_t>(self)].body;
      Rigidbody* rb = body >= 0 ? bodies_[static_cast<std::size_t>(body)].rb.get() : nullptr;
      if (!rb || &rb->gameObject() == target) return;
      target = &rb->gameObject();
    }
    if (!e.trigger) {
      const int otherBody = colliders_[static_cast<std::size_t>(other)].body;
      Rigidbody* otherRb = otherBody >= 0 ? bodies_[static_cast<std::size_t>(otherBody)].rb.get() : nullptr;
      collision_.Reset(otherCollider, otherRb, sideA ? e.relativeVelocity : -e.relativeVelocity);
      auto& points = collision_.mutableContacts();
      for (int k = 0; k < e.contactCount; ++k) {
        const RawContact& raw = contacts_[static_cast<std::size_t>(e.contactBegin + k)];
        points.push_back({raw.point, sideA ? raw.normal : -raw.normal, raw.separation, Ref<Collider>(selfCollider),
                          Ref<Collider>(otherCollider)});
      }
    }
    Ref<SceneObject> targetRef(target);
    const std::size_t count = target->components().size();
    for (std::size_t i = 0; i < count; ++i) {
      // Any earlier callback may have switched off or removed either side.
      if (!targetRef || !target->activeInHierarchy() || i >= target->components().size()) break;
      if (!Alive(self, selfEpoch) || !Alive(other, otherEpoch)) return;
      otherCollider = colliders_[static_cast<std::size_t>(other)].collider.get();
      if (!otherCollider || Doomed(*otherCollider)) return;
      Component* comp = target->components()[i].get();
      if (!comp->isActiveAndEnabled() || comp->IsDestroyPending()) continue;
      if (e.trigger) {
        switch (e.type) {
          case EventType::Enter: comp->OnTriggerEnter(*otherCollider); break;
          case EventType::Stay: comp->OnTriggerStay(*otherCollider); break;
          case EventType::Exit: comp->OnTriggerExit(*otherCollider); break;
        }
      } else {
        switch (e.type) {
          case EventType::Enter: comp->OnCollisionEnter(collision_); break;
          case EventType::Stay: break;
          case EventType::Exit: comp->OnCollisionExit(collision_); break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// World settings

void PhysicsSystem::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (BodyRec& rec : bodies_) {
    if (!rec.live || !rec.body) continue;
    const Rigidbody* rb = rec.rb.get();
    if (rb && !rec.kinematic && rb->m_UseGravity) rec.body->setGravity(ToBt(g));
  }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Errorf("Layer numbers must be in 0..31 (got {} and {})", a, b);
    return;
  }
  if (ignore) {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] & (1u << b)) == 0;
}

// ---------------------------------------------------------------------------------------------
// Queries

int PhysicsSystem::ColliderOfHit(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kBody) {
    const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
    return b.compound ? PartCollider(o, childIndex) : SoleCollider(o);
  }
  return SoleCollider(o);
}

bool PhysicsSystem::QueryAccepts(int slot, int layerMask, bool hitTriggers) const {
  if (slot < 0) return false;
  const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
  if (!r.live) return false;
  if (!(static_cast<std::uint32_t>(layerMask) & LayerBit(r.layer))) return false;
  return hitTriggers || !r.trigger;
}

struct PhysicsSystem::RayCallback : btCollisionWorld::RayResultCallback {
  struct Hit {
    int slot;
    btScalar fraction;
    btVector3 normal;
    int triangle;
  };
  RayCallback(const PhysicsSystem& s, int m, bool t, std::vector<Hit>* all) : sys(s), mask(m), triggers(t), hits(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int kind = o->getUserIndex();
    if (kind == kNone) return false;
    if (kind == kBody) {
      const BodyRec& b = sys.bodies_[static_cast<std::size_t>(o->getUserIndex2())];
      if (b.parts.empty()) return false;
      return b.compound ? true : sys.QueryAccepts(b.parts[0], mask, triggers);
    }
    return sys.QueryAccepts(o->getUserIndex2(), mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = sys.ColliderOfHit(r.m_collisionObject, index);
    if (!sys.QueryAccepts(slot, mask, triggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btCollisionShape* shape = sys.colliders_[static_cast<std::size_t>(slot)].shape.shape.get();
    const bool mesh = shape && shape->isConcave();
    const Hit hit{slot, r.m_hitFraction, normal, mesh ? index : -1};
    if (hits) {
      hits->push_back(hit);
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = hit;
    }
    return m_closestHitFraction;
  }

  const PhysicsSystem& sys;
  int mask;
  bool triggers;
  std::vector<Hit>* hits;
  Hit best{-1, 1, btVector3(0, 0, 0), -1};
};

namespace {

// Clips the ray [0, maxDistance] to the box; false when it misses.
bool ClipRay(const Vector3& o, const Vector3& d, float maxDistance, const btVector3& mn, const btVector3& mx, float& t0,
             float& t1) {
  t0 = 0.0f;
  t1 = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = o[axis], dir = d[axis];
    const float lo = mn[axis], hi = mx[axis];
    if (std::fabs(dir) < 1e-12f) {
      if (origin < lo || origin > hi) return false;
      continue;
    }
    float a = (lo - origin) / dir, b = (hi - origin) / dir;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, RaycastHit* hit) {
  Sync();
  const Vector3 dir = direction.normalized();
  if (liveColliders_ == 0 || dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0, t1;
  if (!ClipRay(origin, dir, maxDistance, mn, mx, t0, t1)) return false;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  const btVector3 from = ToBt(origin + dir * t0), to = ToBt(origin + dir * t1);
  RayCallback cb(*this, layerMask, hitTriggers, nullptr);
  world_->rayTest(from, to, cb);
  if (cb.best.slot < 0) return false;
  if (hit) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(cb.best.slot)];
    const float distance = t0 + cb.best.fraction * (t1 - t0);
    hit->point = origin + dir * distance;
    hit->normal = FromBt(cb.best.normal).normalized();
    hit->distance = distance;
    hit->collider = rec.collider;
    Rigidbody* rb = rec.body >= 0 ? bodies_[static_cast<std::size_t>(rec.body)].rb.get() : nullptr;
    hit->rigidbody.Reset(rb);
    hit->transform.Reset(rb ? &rb->transform() : (rec.collider ? &rec.collider->transform() : nullptr));
    hit->triangleIndex = cb.best.triangle;
  }
  return true;
}

void PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  out.clear();
  Sync();
  const Vector3 dir = direction.normalized();
  if (liveColliders_ == 0 || dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0, t1;
  if (!ClipRay(origin, dir, maxDistance, mn, mx, t0, t1)) return;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  std::vector<RayCallback::Hit> hits;
  RayCallback cb(*this, layerMask, hitTriggers, &hits);
  world_->rayTest(ToBt(origin + dir * t0), ToBt(origin + dir * t1), cb);
  // One hit per collider, its nearest.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.fraction < b.fraction;
  });
  hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.slot == b.slot; }),
             hits.end());
  std::sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return colliders_[static_cast<std::size_t>(a.slot)].serial < colliders_[static_cast<std::size_t>(b.slot)].serial;
  });
  out.reserve(hits.size());
  for (const auto& h : hits) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(h.slot)];
    RaycastHit r;
    r.distance = t0 + h.fraction * (t1 - t0);
    r.point = origin + dir * r.distance;
    r.normal = FromBt(h.normal).normalized();
    r.collider = rec.collider;
    Rigidbody* rb = rec.body >= 0 ? bodies_[static_cast<std::size_t>(rec.body)].rb.get() : nullptr;
    r.rigidbody.Reset(rb);
    r.transform.Reset(rb ? &rb->transform() : (rec.collider ? &rec.collider->transform() : nullptr));
    r.triangleIndex = h.triangle;
    out.push_back(r);
  }
}

struct PhysicsSystem::OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsSystem& s, int m, bool t, const btCollisionObject* q, std::vector<int>& out)
      : sys(s), mask(m), triggers(t), query(q), slots(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == query) return false;
    const int kind = o->getUserIndex();
    if (kind == kNone) return false;
    if (kind == kBody) {
      const BodyRec& b = sys.bodies_[static_cast<std::size_t>(o->getUserIndex2())];
      if (b.parts.empty()) return false;
      return b.compound ? true : sys.QueryAccepts(b.parts[0], mask, triggers);
    }
    return sys.QueryAccepts(o->getUserIndex2(), mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.0f) return 0;
    const bool queryIs0 = w0->getCollisionObject() == query;
    const btCollisionObject* o = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    const int slot = sys.ColliderOfHit(o, queryIs0 ? index1 : index0);
    if (sys.QueryAccepts(slot, mask, triggers)) slots.push_back(slot);
    return 0;
  }

  const PhysicsSystem& sys;
  int mask;
  bool triggers;
  const btCollisionObject* query;
  std::vector<int>& slots;
};

void PhysicsSystem::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                  std::vector<Collider*>& out) {
  out.clear();
  Sync();
  if (liveColliders_ == 0 || !(radius >= 0.0f)) return;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  btSphereShape sphere(std::max(radius, 1e-5f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  std::vector<int> slots;
  OverlapCallback cb(*this, layerMask, hitTriggers, &probe, slots);
  world_->contactTest(&probe, cb);
  std::sort(slots.begin(), slots.end(), [&](int a, int b) {
    return colliders_[static_cast<std::size_t>(a)].serial < colliders_[static_cast<std::size_t>(b)].serial;
  });
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  out.reserve(slots.size());
  for (int s : slots)
    if (Collider* c = colliders_[static_cast<std::size_t>(s)].collider.get()) out.push_back(c);
}

}  // namespace engine
