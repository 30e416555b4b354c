#pragma once
// The engine's physics module: a Bullet world mirroring the enabled colliders and bodies.
//
// Each fixed step: pending structure changes and transform writes go to Bullet (only what
// changed: transforms are compared by change stamp), pending forces are applied, Bullet steps
// once by the fixed dt, awake dynamic bodies write their pose back to their transforms (not
// counted as a teleport), then the step's overlaps are diffed against the previous step's and
// the trigger and collision callbacks are delivered in collider creation order.
//
// Bullet objects: a static collider is a collision object of its own; a body is one rigid body
// whose shape is its solid colliders (one shape, or a compound); a body's trigger colliders are
// separate objects that follow it, unless the body has no solid collider, in which case its
// triggers form its shape and it does not push. Contacts are evaluated at the poses the step
// starts from.
//
// The files: PhysicsSystem.cpp the world (set-up, the step, world settings), PhysicsBodies.cpp
// colliders and bodies and their sync, PhysicsContacts.cpp contacts and triggers (with
// ContactDispatcher and BroadphasePairFilter, Bullet's hooks), PhysicsQueries.cpp raycasts and
// overlaps.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BodyMotionState.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/GameDynamicsWorld.h"
#include "engine/physics/ManifoldIndex.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BroadphasePairFilter;
class Collider;
class ContactDispatcher;
class Rigidbody;

class PhysicsSystem : public EngineSystem, private ManifoldIndex {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current engine's physics, created on first use.
  static PhysicsSystem& Get();
  // The current engine's physics if it exists (never creates one).
  static PhysicsSystem* Find();

  void OnFixedStep() override;
  // One step of `dt` seconds (what OnFixedStep runs with the fixed dt).
  void Simulate(float dt);
  // Pending structure changes and transform writes into Bullet.
  void Sync();

  // --- colliders ---
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // A dimension changed (the shape is rebuilt).
  void ColliderShapeChanged(Collider& c);
  // The trigger flag or the centre changed (its place in Bullet is rebuilt).
  void ColliderPlacementChanged(Collider& c);
  void ColliderMaterialChanged(Collider& c);
  Rigidbody* AttachedBody(const Collider& c) const;

  // --- bodies ---
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodySettingsChanged(Rigidbody& rb);
  Vector3 BodyVelocity(const Rigidbody& rb) const;
  void SetBodyVelocity(Rigidbody& rb, const Vector3& v);
  Vector3 BodyAngularVelocity(const Rigidbody& rb) const;
  void AddBodyForce(Rigidbody& rb, const Vector3& force, ForceMode mode);
  void AddBodyTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode);
  void MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
  void SleepBody(Rigidbody& rb);
  void WakeBody(Rigidbody& rb);
  bool IsBodySleeping(const Rigidbody& rb) const;

  // --- world ---
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                     std::vector<Collider*>& out);

  // --- inspection (tests, benchmarks) ---
  int colliderCount() const { return liveColliders_; }
  int bodyCount() const { return liveBodies_; }
  int pairCount() const { return pairs_.size(); }
  btDiscreteDynamicsWorld& world() { return *world_; }

  // Kinds of Bullet objects, kept in the low bits of the object's user index (its slot in the
  // user index 2). The rest of the user index holds the collection the object is next restless at.
  enum ObjectKind : int { kNone = 0, kStatic = 1, kFollower = 2, kBody = 3 };
  static int KindOf(const btCollisionObject* o) { return o->getUserIndex() & 3; }
  enum class PairKind { None, Solid, Trigger };
  // --- used by Bullet callbacks ---
  bool BroadphaseAccepts(const btCollisionObject* a, const btCollisionObject* b) const;
  PairKind Classify(const btCollisionObject* a, const btCollisionObject* b) const;
  // The object's contacts may differ at the next collection from the last one (it was awake, its
  // pose or its side was changed, a manifold of it came, went or was emptied).
  void MarkRestless(const btCollisionObject* o);
  // Only its points changed (Bullet's narrow phase made, emptied or released a manifold of it):
  // restless, but still standing as it stood.
  void MarkPointsChanged(const btCollisionObject* o);
  // Each object's manifolds are indexed, so that collection visits only those of restless objects.
  void ManifoldMade(btPersistentManifold* m);
  void ManifoldReleased(btPersistentManifold* m);
  // Some pair may have changed kind since the last step: the next step classifies every pair.
  bool pairKindsChanged() const { return kindsChanged_; }
  // During a step: the object is asleep and nothing of it changed since the last collection, so
  // it stands where it stood at the last step's tests.
  bool Unchanged(const btCollisionObject* o) const;
  // The object may be awake, but nothing of it changed since the last collection other than its
  // pose and its points (whatever else changed in the world).
  bool Untouched(const btCollisionObject* o) const;
  // A small number naming one of our objects for as long as it lives (-1 for an object not
  // ours), below idLimit().
  static int ObjectId(const btCollisionObject* o) {
    const int kind = KindOf(o);
    return kind == kNone ? -1 : (o->getUserIndex2() << 1) | (kind == kBody ? 1 : 0);
  }
  int idLimit() const { return 2 * static_cast<int>(std::max(colliders_.size(), bodies_.size())); }
  // The objects marked restless (or whose points changed) for the next collection so far: every
  // object that is not Untouched is among them. Null after a removal (some may be gone).
  const std::vector<const btCollisionObject*>* markedObjects() const { return restlessAll_ ? nullptr : &restless_; }

 private:
  enum class Role : std::uint8_t { None, Static, Follower, Part };
  // The contact callbacks some component of an object may take, as last found (see DeliverSide),
  // for the object with that id while its components stamp holds.
  struct ContactHandlers {
    std::uint64_t object = 0;
    std::uint32_t stamp = 0;
    unsigned callbacks = 0;
  };
  enum Dirty : unsigned { kAttach = 1, kShape = 2, kObject = 4 };

  // What contact reports and deliveries read of a record comes first, in one cache line.
  struct alignas(64) ColliderRec {
    Ref<Collider> collider;
    std::uint64_t serial = 0;
    std::uint32_t epoch = 0;
    int body = -1;   // attached body slot
    int layer = 0;
    int manifolds = -1;  // the object's first manifold link
    std::uint32_t touchedAt = 0;  // the collection its object was last marked restless for, not by its points
    bool live = false;
    bool trigger = false;  // as built
    Role role = Role::None;
    bool toStamp = false;  // on the per-step pass's list
    bool queued = false;
    bool poseDirty = false;
    int child = -1;  // index in the body's compound
    unsigned dirty = 0;
    std::uint64_t stamp = 0;
    ContactHandlers handlers;  // of the collider's object
    int nextOnTransform = -1;  // the next collider record on the same transform
    // The collider's own (never change while it is live); watched for changes.
    Transform* transform = nullptr;
    const SceneObject* owner = nullptr;
    ColliderShape shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and followers
    Vector3 scale{1, 1, 1};
    btTransform localPose = btTransform::getIdentity();  // parts: pose in the body's frame
  };

  // What the step reads of an awake body comes first, in one cache line.
  struct alignas(64) BodyRec {
    Ref<Rigidbody> rb;
    std::unique_ptr<BodyMotionState> motion;  // declared first: goes after the body
    std::unique_ptr<btRigidBody> body;
    std::uint32_t epoch = 0;
    int manifolds = -1;  // the body's first manifold link
    std::uint32_t touchedAt = 0;  // as for colliders
    Vector3 preVelocity;
    bool toStamp = false;
    bool live = false;
    bool queued = false;
    bool inWorld = false;
    bool triggerBody = false;
    bool kinematic = false;
    bool dynamic = false;
    bool detect = true;
    bool awakeAtStep = false;
    bool listed = false;  // on the awake list
    bool pending = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool moved = false;  // kinematic: travelled to a MovePosition / MoveRotation target
    std::uint64_t stamp = 0;
    ContactHandlers handlers;  // of the body's object
    Transform* transform = nullptr;  // the body's own, as for colliders
    int nextOnTransform = -1;        // the next body record on the same transform
    std::vector<int> colliders;  // attached collider slots, by creation order
    std::vector<int> parts;      // slots making up the shape, in child order
    std::unique_ptr<btCompoundShape> compound;
    std::uint32_t layers = 0;
    Vector3 force, torque, deltaV, deltaW, angularImpulse, angularAccel;
    Vector3 inertia{1, 1, 1};  // for inertiaMass
    float inertiaMass = 1.0f;
    Vector3 movePosition;
    Quaternion moveRotation;
  };

  enum class EventType : std::uint8_t { Enter = 0, Stay = 1, Exit = 2 };
  struct Event {
    std::uint64_t serialA, serialB;  // A has the lower serial
    int slotA, slotB;
    std::uint32_t epochA, epochB;
    EventType type;
    bool trigger;
    int contactBegin = 0, contactCount = 0;  // into contacts_, seen from A
    Vector3 relativeVelocity;                // A's velocity minus B's
  };
  struct RawContact {
    Vector3 point, normal;
    float separation;
  };

  // What pair tests need to know of one Bullet object.
  struct Side {
    int body;
    bool dynamic, trigger, detect, empty;
    std::uint32_t layers;
  };
  // Read from the object itself (see PackSide), so the broad and narrow phase never reach into
  // our records for the thousands of pairs they test each step.
  Side SideOf(const btCollisionObject* o) const;
  // The same worked out from our records.
  Side SideFromRecords(const btCollisionObject* o) const;
  int SoleColliderFromRecords(const btCollisionObject* o) const;
  // Stores the side, the sole collider and whether the shape is a compound in the object (its
  // user pointer and user index 3). Called whenever a record the side is made of changes.
  void PackSide(btCollisionObject* o);
  // The body's object and its followers.
  void PackBodySides(BodyRec& rec);

  struct RayCallback;
  struct OverlapCallback;

  // Structure.
  void QueueCollider(int slot, unsigned dirty);
  void QueueBody(int slot);
  void MarkSubtreeColliders(Transform& root);
  int FindBodySlot(const Collider& c) const;
  void ProcessDirty();
  void BuildColliderShape(ColliderRec& rec);
  void BuildStaticOrFollower(int slot, Role role);
  void DropObject(ColliderRec& rec);
  void BuildBody(int slot);
  void ApplyBodySettings(BodyRec& rec);
  void ApplyMaterial(ColliderRec& rec);
  void Detach(int colliderSlot);
  void RemoveBodyFromWorld(BodyRec& rec);
  btTransform ColliderPose(const Collider& c) const;
  btTransform BodyPose(const Rigidbody& rb) const;
  // The per-step pass looks at the records of the transforms that changed and at these.
  void ToStampBody(int slot);
  void ToStampCollider(int slot);
  void StampBody(int slot);
  void StampCollider(int slot);
  void StampPass();

  // Step.
  // Puts a body that may be awake (or was just woken by us) on the list the step walks.
  void NoteAwake(int bodySlot);
  // Neither object has changed since the last collection, so Bullet left their solid contacts as
  // they were: the pairs they make stand as last seen.
  bool Quiet(const btCollisionObject* a, const btCollisionObject* b) const;
  bool QuietObject(const btCollisionObject* o) const;
  void ApplyPending(float dt);
  void WriteBack();
  // `pointsKept`: no pair kind changed before the step, so trigger pairs between two quiet objects
  // kept their last test's points.
  void CollectEvents(bool pointsKept);
  // The manifolds of a restless object, each once (one between two restless objects is taken
  // from its first object's side).
  void CollectAround(const btCollisionObject* o);
  void CollectManifold(btPersistentManifold* m);
  // Awake, or marked restless for the current collection.
  bool Restless(const btCollisionObject* o) const;
  // The Bullet object a collider's contacts are on: its own, or its body's (null for none).
  const btCollisionObject* ObjectOfSlot(int slot) const;
  // A field of the object's record, the collider's or the body's by its kind (null for an object
  // not ours).
  template <class T>
  T* RecordField(const btCollisionObject* o, T ColliderRec::*ofCollider, T BodyRec::*ofBody) {
    const std::size_t slot = static_cast<std::size_t>(o->getUserIndex2());
    switch (KindOf(o)) {
      case kStatic:
      case kFollower: return &(colliders_[slot].*ofCollider);
      case kBody: return &(bodies_[slot].*ofBody);
      default: return nullptr;
    }
  }
  // Where the object's list of manifolds starts (null for an object not ours).
  int* ManifoldsOf(const btCollisionObject* o) { return RecordField(o, &ColliderRec::manifolds, &BodyRec::manifolds); }
  const int* ManifoldsOf(const btCollisionObject* o) const {
    return const_cast<PhysicsSystem*>(this)->ManifoldsOf(o);
  }
  bool AppendManifolds(const btCollisionObject* o, btAlignedObjectArray<btPersistentManifold*>& out) const override;
  // Its record's touchedAt (null for an object not ours).
  const std::uint32_t* TouchedAt(const btCollisionObject* o) const {
    return const_cast<PhysicsSystem*>(this)->RecordField(o, &ColliderRec::touchedAt, &BodyRec::touchedAt);
  }
  // An event of the pair (slot0, slot1) with its sides ordered: A is the one with the lower serial.
  static Event PairEvent(const ColliderRec& r0, int slot0, std::uint32_t epoch0, const ColliderRec& r1, int slot1,
                         std::uint32_t epoch1, EventType type, bool trigger);
  // slot0 belongs to the manifold's body 0.
  void ReportPair(int slot0, int slot1, btPersistentManifold* m, unsigned pointMask);
  void Deliver();
  // `checkedAt`: the callback count at which both sides of the event last passed their checks.
  void DeliverSide(const Event& e, bool sideA, std::uint64_t& checkedAt);
  bool Alive(int slot, std::uint32_t epoch) const;
  int SoleCollider(const btCollisionObject* o) const;
  int PartCollider(const btCollisionObject* o, int childIndex) const;
  bool LayersCollide(std::uint32_t a, std::uint32_t b) const;
  int ColliderOfHit(const btCollisionObject* o, int childIndex) const;
  bool QueryAccepts(int slot, int layerMask, bool hitTriggers) const;
  // Whether a query may hit the object at all (before its hits are told apart).
  bool QueryMayHit(const btCollisionObject* o, int layerMask, bool hitTriggers) const;
  BodyRec* BodyOf(const Rigidbody& rb);
  const BodyRec* BodyOf(const Rigidbody& rb) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<ContactDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<BroadphasePairFilter> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<GameDynamicsWorld> world_;
  std::unique_ptr<btEmptyShape> emptyShape_;

  std::vector<ColliderRec> colliders_;
  std::vector<int> freeColliders_;
  std::vector<BodyRec> bodies_;
  std::vector<int> freeBodies_;
  int liveColliders_ = 0;
  int liveBodies_ = 0;
  std::vector<int> dirtyColliders_, dirtyBodies_;
  std::vector<Transform*> changedTransforms_;  // filled by the watched transforms
  // The records on each watched transform, so that a changed one finds them without a walk over
  // its object's components: an open-addressed table (a power of two, at most half full) whose
  // entries head the chains through the records' nextOnTransform.
  struct OnTransform {
    const Transform* transform = nullptr;
    int bodies = -1, colliders = -1;
  };
  std::vector<OnTransform> onTransform_;
  std::size_t onTransformCount_ = 0;
  OnTransform* FindOnTransform(const Transform* t);
  OnTransform& AddOnTransform(const Transform* t);
  // Leaves the table once no record is on it.
  void DropOnTransform(const Transform* t);
  std::vector<int> stampBodies_, stampColliders_;
  std::vector<ColliderShape> retiredShapes_;            // kept until no compound points at them
  std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds_;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  std::uint32_t matrix_[32];
  float dampingDt_ = -1.0f;

  // Bodies that may be awake (kinematic ones always), by slot; and those Bullet reported awake
  // after the current step.
  std::vector<int> awake_;
  std::vector<int> moved_;
  // Something changed that is not tied to one object (structure, layers): the next collection
  // looks at every pair.
  bool restlessAll_ = true;
  bool kindsChanged_ = true;
  // Objects marked restless for the next collection, once each (read only while restlessAll_ is
  // false: every removal sets it, so none of them is gone), and those of the current one.
  std::vector<const btCollisionObject*> restless_, restlessNow_;
  // By collider slot: the collection that last found the collider's object restless.
  std::vector<std::uint32_t> restlessAt_;
  // Each manifold's links in its two objects' lists (side 0 its first object's), pooled.
  struct ManifoldLink {
    btPersistentManifold* manifold = nullptr;
    int next[2] = {-1, -1};
    int prev[2] = {-1, -1};
  };
  std::vector<ManifoldLink> links_;
  std::vector<int> freeLinks_;

  PairTable pairs_;
  std::uint32_t stepId_ = 0;
  std::vector<Event> events_;
  std::vector<RawContact> contacts_;
  Collision collision_;
  bool delivering_ = false;
  std::uint64_t callbacks_ = 0;  // contact callbacks made so far
};

}  // namespace engine
