// The physics world: set-up, the fixed step and the world settings. Bodies and colliders are in
// PhysicsBodies.cpp, contacts and triggers in PhysicsContacts.cpp, queries in PhysicsQueries.cpp.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadphasePairFilter.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using physics_internal::DampingFor;

namespace {

// Owns the Bullet world, advances it one fixed step at a time and keeps the engine's transforms in
// line with it. Simulate sets the order: Sync, pending forces and moves, Bullet's step, poses
// written back, then events collected and delivered. The list awake_ ties these stages together,
// so that a step touches the bodies in motion and not the sleeping ones. The world settings change
// the shared state and raise flags for later work to pick up.
constexpr int kManifoldPoolSize = 512;
constexpr int kAlgorithmPoolSize = 512;

// Bullet multiplies the two values by default, which would let a surface of 0 cancel one of 0.8;
// here that pair bounces with 0.8.
btScalar MaxRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

PhysicsSystem::PhysicsSystem() {
  if (!BulletAllocator::Installed()) Log::Warning("Physics: Bullet keeps its own padded allocator");
  // This hook is a global of Bullet's, so it applies to each Bullet world in the process.
  gCalculateCombinedRestitutionCallback = &MaxRestitution;
  // Bullet's default pools (4096 contact manifolds and as many pair algorithms) are filled in
  // whole when made: several megabytes before the first body. Smaller pools cost nothing in
  // behaviour, since what does not fit in a pool is taken from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<ContactDispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<BroadphasePairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to these four parts, so they are made before it and must
  // outlive it.
  world_ = std::make_unique<GameDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dispatcher_->SetWorld(world_.get());
  world_->SetManifoldIndex(this);
  world_->setGravity(ToBt(gravity_));
  // Static and sleeping objects keep their boxes; whatever we move we update ourselves.
  world_->setForceUpdateAllAabbs(false);
  emptyShape_ = std::make_unique<btEmptyShape>();
  // Row a, bit b tells whether layers a and b collide; all bits set means that every pair does at
  // first.
  for (auto& row : matrix_) row = ~0u;
}

// Takes objects out of the world while it still exists, and cuts the link to components that may
// outlive this system: their slot goes back to -1 and their transform is no longer watched.
PhysicsSystem::~PhysicsSystem() {
  for (auto& rec : colliders_) {
    if (!rec.live) continue;
    if (rec.object) world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
    if (Collider* c = rec.collider.get()) {
      c->slot_ = -1;
      rec.transform->Unwatch();
    }
  }
  for (auto& rec : bodies_) {
    if (!rec.live) continue;
    if (rec.inWorld) world_->removeRigidBody(rec.body.get());
    rec.inWorld = false;
    if (Rigidbody* rb = rec.rb.get()) {
      rb->slot_ = -1;
      rec.transform->Unwatch();
    }
  }
  bodies_.clear();
  colliders_.clear();
  retiredShapes_.clear();
  retiredCompounds_.clear();
  // The order matters from here on. The world's destructor still uses the broadphase and the
  // dispatcher, the broadphase's pair cache points to the filter, and the dispatcher draws on the
  // pools in the configuration.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  filter_.reset();
  dispatcher_.reset();
  config_.reset();
}

PhysicsSystem& PhysicsSystem::Get() { return Engine::Get().System<PhysicsSystem>(); }

// Gives null when there is no current engine, so callers must check the result.
PhysicsSystem* PhysicsSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<PhysicsSystem>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsSystem::OnFixedStep() { Simulate(Time::fixedDeltaTime()); }

// Does nothing for a step of zero or less, not even events. A call made from a contact callback is
// refused, as it would start a new step while Deliver is still handing out the last one.
void PhysicsSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (delivering_) {
    Log::Error("Physics cannot step from inside a contact callback");
    return;
  }
  Sync();
  ApplyPending(dt);
  moved_.clear();
  // With 0 substeps Bullet advances by exactly dt in a single step, without splitting it or
  // carrying a remainder over.
  world_->stepSimulation(dt, 0, dt);
  // Read and cleared before Deliver, so a layer change made inside a callback raises the flag
  // again and counts for the next step.
  const bool pointsKept = !kindsChanged_;
  kindsChanged_ = false;
  WriteBack();
  CollectEvents(pointsKept);
  Deliver();
}

// The listed flag keeps a slot from entering awake_ twice without searching the list.
void PhysicsSystem::NoteAwake(int bodySlot) {
  BodyRec& rec = bodies_[static_cast<std::size_t>(bodySlot)];
  if (rec.listed) return;
  rec.listed = true;
  awake_.push_back(bodySlot);
}

void PhysicsSystem::ApplyPending(float dt) {
  // The damping Bullet needs depends on the step length, so a new dt means new values for sleeping
  // bodies as well. Drag 1 at dt 0.02 gives about 0.63; Bullet's (1 - 0.63)^0.02 is then about
  // 0.98, the wanted 1 / 1.02.
  if (dt != dampingDt_) {
    dampingDt_ = dt;
    for (BodyRec& rec : bodies_) {
      if (!rec.live || !rec.inWorld) continue;
      if (const Rigidbody* rb = rec.rb.get())
        rec.body->setDamping(DampingFor(rb->m_Drag, dt), DampingFor(rb->m_AngularDrag, dt));
    }
  }
#ifndef NDEBUG
  for (const BodyRec& rec : bodies_)
    assert(!rec.live || !rec.inWorld || rec.listed || (!rec.kinematic && !rec.body->isActive() && !rec.pending));
#endif
  // Bodies off the list are asleep: not awake at the step, no velocity before it.
  std::size_t kept = 0;
  // Compacts the list in place: kept never passes i, so no unread entry is overwritten. Slots 4,
  // 7, 9 with 7 asleep become 4, 9. A dropped slot must also lose its listed flag, or NoteAwake
  // could not add it again.
  for (std::size_t i = 0; i < awake_.size(); ++i) {
    const int slot = awake_[i];
    BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
    if (!rec.live || !rec.inWorld) {
      rec.listed = false;
      continue;
    }
    btRigidBody& body = *rec.body;
    // Woken, touched or awake: Bullet's step visits it (the others rest as they are).
    world_->VisitBody(&body);
    if (rec.kinematic) {
      rec.awakeAtStep = true;
      rec.preVelocity = FromBt(body.getLinearVelocity());
      if (rec.hasMovePosition || rec.hasMoveRotation) {
        // Travel to the target during the step: Bullet derives the velocity from the move.
        btTransform t = body.getWorldTransform();
        if (rec.hasMovePosition) t.setOrigin(ToBt(rec.movePosition));
        if (rec.hasMoveRotation) t.setRotation(ToBt(rec.moveRotation));
        body.setWorldTransform(t);
        // Tells WriteBack that this kinematic body has a new pose; without the mark it is skipped
        // there.
        rec.moved = true;
        rec.hasMovePosition = rec.hasMoveRotation = false;
      }
      rec.pending = false;
      awake_[kept++] = slot;
      continue;
    }
    if (rec.pending) {
      rec.pending = false;
      // Bullet does not integrate a sleeping body, so it has to be woken before the forces go in.
      body.activate(true);
      if (rec.force.sqrMagnitude() > 0) body.applyCentralForce(ToBt(rec.force));
      if (rec.torque.sqrMagnitude() > 0) body.applyTorque(ToBt(rec.torque));
      if (rec.deltaV.sqrMagnitude() > 0)
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(rec.deltaV) * body.getLinearFactor());
      // Velocity changes apply at once, while an acceleration is first scaled by the step: 10 over
      // 0.02 s adds 0.2. The factors multiplied in below keep locked axes still.
      Vector3 dw = rec.deltaW + rec.angularAccel * dt;
      if (dw.sqrMagnitude() > 0)
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(dw) * body.getAngularFactor());
      if (rec.angularImpulse.sqrMagnitude() > 0) body.applyTorqueImpulse(ToBt(rec.angularImpulse));
      // Cleared so that a push acts in one step only.
      rec.force = rec.torque = rec.deltaV = rec.deltaW = rec.angularImpulse = rec.angularAccel = Vector3();
    }
    rec.awakeAtStep = body.isActive();
    // Taken after the pending velocity changes but before the step, so it includes those and not
    // yet the effect of forces or contacts.
    rec.preVelocity = rec.awakeAtStep ? FromBt(body.getLinearVelocity()) : Vector3();
    if (rec.awakeAtStep)
      awake_[kept++] = slot;
    else
      rec.listed = false;
  }
  awake_.resize(kept);
}

void PhysicsSystem::WriteBack() {
  // Those Bullet found awake after the step (some it woke itself); in slot order, as nested
  // bodies need their writes parent first.
  for (int slot : moved_) NoteAwake(slot);
  std::sort(awake_.begin(), awake_.end());
  for (int slot : awake_) {
    BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
    if (!rec.live || !rec.inWorld) continue;
    btRigidBody& body = *rec.body;
    if (rec.kinematic) {
      if (!rec.moved) continue;
      rec.moved = false;
    } else {
      // Skipped only when asleep both before and after the step. A body that fell asleep during it
      // still gets its last pose written.
      if (!rec.awakeAtStep && !body.isActive()) continue;
    }
    Rigidbody* rb = rec.rb.get();
    if (!rb) continue;
    if (!rec.kinematic) {
      // A negative limit counts as 0; squared, it would otherwise pass for a positive one. A spin
      // of 30 with a limit of 7 is scaled by 7 / 30, keeping its axis.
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
      // Followers are marked and queued to have their pose brought up to date. The others take
      // over the new stamp, which has to be read after the transform was written.
      if (cr.role == Role::Follower) {
        cr.poseDirty = true;
        ToStampCollider(s);
      } else if (const Collider* c = cr.collider.get()) {
        cr.stamp = c->transform().changeStamp();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// World settings

void PhysicsSystem::SetGravity(const Vector3& g) {
  gravity_ = g;
  restlessAll_ = true;
  world_->setGravity(ToBt(g));
  // Bullet's world passes new gravity on to active bodies only, so sleeping ones and those outside
  // the world are set here.
  for (BodyRec& rec : bodies_) {
    if (!rec.live || !rec.body) continue;
    const Rigidbody* rb = rec.rb.get();
    if (rb && !rec.kinematic && rb->m_UseGravity) rec.body->setGravity(ToBt(g));
  }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Keeps the row index and the shift in range; shifting a 32-bit value by 32 or more is
  // undefined.
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Errorf("Layer numbers must be in 0..31 (got {} and {})", a, b);
    return;
  }
  restlessAll_ = true;
  kindsChanged_ = true;
  if (ignore) {
    // Both halves are kept equal, so a lookup needs just one row. For layers 2 and 5, row 2 loses
    // bit 5 and row 5 loses bit 2.
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  // An invalid layer counts as not ignored, and unlike the setter this logs nothing.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] & (1u << b)) == 0;
}

}  // namespace engine
