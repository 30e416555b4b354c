#include "engine/physics/ContactDispatcher.h"

#include <cassert>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/physics/GameDynamicsWorld.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TriggerPairAlgorithm.h"
#include "engine/physics/TriggerShapeTest.h"

namespace engine {

namespace {

// A pair's own word (Bullet leaves it to the dispatcher): known in bit 0, the kind in bits 1-2,
// the two object ids in bits 3-32 and 33-62.
constexpr std::uintptr_t kKnown = 1;
constexpr std::uintptr_t kIdMask = (std::uintptr_t(1) << 30) - 1;

std::uintptr_t WordOf(const btBroadphasePair& pair) { return reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1); }
PhysicsSystem::PairKind KindIn(std::uintptr_t word) { return static_cast<PhysicsSystem::PairKind>((word >> 1) & 3); }

}  // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config, PhysicsSystem* system)
    : btCollisionDispatcher(config), system_(system) {
  setNearCallback(&ContactDispatcher::NearCallback);
  sole_.reserve(4);
}

btCollisionAlgorithm* ContactDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* shared, ebtDispatcherQueryType queryType) {
  btCollisionAlgorithm* found = btCollisionDispatcher::findAlgorithm(body0, body1, shared, queryType);
  // Made while a trigger pair is tested: its own test, or one of its compound's children.
  if (found && settling_ && queryType == BT_CONTACT_POINT_ALGORITHMS &&
      TriggerShapeTest::Covers(body0->getCollisionShape(), body1->getCollisionShape()))
    return TriggerShapeTest::Wrap(*this, found);
  return found;
}

void* ContactDispatcher::TakeShapeTestMemory() {
  static_assert(sizeof(TriggerShapeTest) <= sizeof(ShapeTestRoom) && alignof(TriggerShapeTest) <= alignof(ShapeTestRoom));
  if (freeRooms_.empty()) {
    rooms_.push_back(std::make_unique<ShapeTestRoom[]>(kRoomsPerBlock));
    for (std::size_t i = kRoomsPerBlock; i-- > 0;) freeRooms_.push_back(&rooms_.back()[i]);
  }
  void* room = freeRooms_.back();
  freeRooms_.pop_back();
  return room;
}

void ContactDispatcher::freeCollisionAlgorithm(void* memory) {
  for (const auto& block : rooms_) {
    if (memory >= static_cast<void*>(block.get()) && memory < static_cast<void*>(block.get() + kRoomsPerBlock)) {
      freeRooms_.push_back(memory);
      return;
    }
  }
  btCollisionDispatcher::freeCollisionAlgorithm(memory);
}

btPersistentManifold* ContactDispatcher::SoleManifold(btCollisionAlgorithm& algorithm) {
  sole_.resize(0);
  algorithm.getAllContactManifolds(sole_);
  return sole_.size() == 1 ? sole_[0] : nullptr;
}

bool ContactDispatcher::TestTrigger(ContactDispatcher& self, btCollisionAlgorithm& algorithm,
                                    const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                    const btDispatcherInfo& info, btManifoldResult* result) {
  const long long before = self.settledTests_;
  self.settling_ = true;
  algorithm.processCollision(w0, w1, info, result);
  self.settling_ = false;
  return self.settledTests_ != before;
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return system_->Classify(a, b) != PhysicsSystem::PairKind::None;
}

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
  system_->MarkPointsChanged(a);
  system_->MarkPointsChanged(b);
  btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
  system_->ManifoldMade(m);
  return m;
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
  system_->MarkPointsChanged(manifold->getBody0());
  system_->MarkPointsChanged(manifold->getBody1());
  system_->ManifoldReleased(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void ContactDispatcher::ClearPoints(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  if (TriggerPairAlgorithm* test = TriggerPairAlgorithm::Of(pair.m_algorithm)) test->Forget();
  scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch_);
  for (int i = 0; i < scratch_.size(); ++i) {
    btPersistentManifold* m = scratch_[i];
    if (m->getNumContacts() == 0) continue;
    system_->MarkPointsChanged(m->getBody0());
    system_->MarkPointsChanged(m->getBody1());
    m->clearManifold();
  }
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  auto& self = static_cast<ContactDispatcher&>(dispatcher);
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool kindsChanged = self.system_->pairKindsChanged();
  // What the pair is holds until some pair may have changed kind.
  const std::uintptr_t word = WordOf(pair);
  const bool known = !kindsChanged && (word & kKnown);
  const PhysicsSystem::PairKind kind = known ? KindIn(word) : self.system_->Classify(o0, o1);
  assert(kind == self.system_->Classify(o0, o1));
  if (!known) Remember(pair, o0, o1, static_cast<int>(kind));
  // Most pairs of a level are two sleeping solid objects, told apart on Bullet's own fields: a
  // trigger side never answers contacts. Such a pair is solid, or no pair at all whose points went
  // when it stopped counting (a change of kind has every pair classified at the next step).
  if (!o0->isActive() && !o1->isActive() && !kindsChanged &&
      !((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
    assert(kind != PhysicsSystem::PairKind::Trigger);
    return;
  }
  if (kind == PhysicsSystem::PairKind::None) {
    // Stale points of a pair that stopped counting must not read as contact.
    self.ClearPoints(pair);
    return;
  }
  // Solid contacts between sleeping objects stay as they were; trigger overlaps are tested
  // afresh every step, so sleeping bodies keep reporting and only exact overlaps count.
  if (kind == PhysicsSystem::PairKind::Solid && !o0->isActive() && !o1->isActive()) return;
  TriggerPairAlgorithm* test = nullptr;
  if (kind == PhysicsSystem::PairKind::Trigger) {
    // Tested last step at the poses both still have: the test would find what it found then.
    if (pair.m_algorithm && self.system_->Unchanged(o0) && self.system_->Unchanged(o1)) return;
    // The same holds for an awake side (a kinematic body standing still) that kept its pose
    // since the pair's last test, and in a step after changes elsewhere in the world. The test's
    // points are its own since then (any other way of finding or clearing them forgets it).
    test = TriggerPairAlgorithm::Of(pair.m_algorithm);
    if (test && self.system_->Untouched(o0) && self.system_->Untouched(o1) && test->TestedAt(o0, o1)) {
      self.KeepPoints(pair, info);
      return;
    }
    self.ClearPoints(pair);
  }
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) {
    self.settling_ = kind == PhysicsSystem::PairKind::Trigger;
    btCollisionAlgorithm* found = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    self.settling_ = false;
    if (found && kind == PhysicsSystem::PairKind::Trigger) {
      pair.m_algorithm = TriggerPairAlgorithm::Wrap(dispatcher, found);
      test = static_cast<TriggerPairAlgorithm*>(pair.m_algorithm);
    } else {
      pair.m_algorithm = found;
    }
  }
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  bool settled = false;
  if (kind == PhysicsSystem::PairKind::Trigger)
    settled = TestTrigger(self, *pair.m_algorithm, &w0, &w1, info, &result);
  else
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
  if (test) test->Tested(o0, o1, settled);
}

void ContactDispatcher::Remember(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1,
                                 int kind) {
  const int id0 = PhysicsSystem::ObjectId(o0), id1 = PhysicsSystem::ObjectId(o1);
  std::uintptr_t word = 0;
  if (id0 >= 0 && id1 >= 0 && static_cast<std::uintptr_t>(id0) <= kIdMask && static_cast<std::uintptr_t>(id1) <= kIdMask)
    word = kKnown | (static_cast<std::uintptr_t>(kind) << 1) | (static_cast<std::uintptr_t>(id0) << 3) |
           (static_cast<std::uintptr_t>(id1) << 33);
  pair.m_internalInfo1 = reinterpret_cast<void*>(word);
}

bool ContactDispatcher::Standing(const btBroadphasePair& pair) const {
  const std::uintptr_t word = WordOf(pair);
  if (!(word & kKnown)) return false;
  const std::size_t id0 = (word >> 3) & kIdMask, id1 = (word >> 33) & kIdMask;
  assert(id0 < stirred_.size() && id1 < stirred_.size());
  if (stirred_[id0] || stirred_[id1]) return false;
  const PhysicsSystem::PairKind kind = KindIn(word);
  // A solid pair of sleeping objects keeps its contacts; a trigger pair of two unchanged ones its
  // last test; a pair that does not count has no points to clear once it has no algorithm.
  const bool standing = kind == PhysicsSystem::PairKind::Solid ||
                        (kind == PhysicsSystem::PairKind::Trigger && pair.m_algorithm) ||
                        (kind == PhysicsSystem::PairKind::None && !pair.m_algorithm);
#ifndef NDEBUG
  if (standing) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    assert(PhysicsSystem::ObjectId(o0) == static_cast<int>(id0) && PhysicsSystem::ObjectId(o1) == static_cast<int>(id1));
    assert(!o0->isActive() && !o1->isActive());
    assert(system_->Classify(o0, o1) == kind);
    assert(kind != PhysicsSystem::PairKind::Trigger || (system_->Unchanged(o0) && system_->Unchanged(o1)));
  }
#endif
  return standing;
}

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  const std::vector<btCollisionObject*>* awake = world_ ? world_->awakeObjects() : nullptr;
  const std::vector<const btCollisionObject*>* marked = system_->markedObjects();
  if (!awake || !marked || dispatcher != this || info.m_deterministicOverlappingPairs || system_->pairKindsChanged() ||
      getNearCallback() != &ContactDispatcher::NearCallback ||
      typeid(*pairCache) != typeid(btHashedOverlappingPairCache)) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    return;
  }
  // Bullet's walk over the pairs, in its order, leaving out the pairs that stand.
  const std::size_t limit = static_cast<std::size_t>(system_->idLimit());
  if (stirred_.size() < limit) stirred_.resize(limit, 0);
  auto stir = [&](const btCollisionObject* o) {
    const int id = PhysicsSystem::ObjectId(o);
    if (id < 0 || stirred_[static_cast<std::size_t>(id)]) return;
    stirred_[static_cast<std::size_t>(id)] = 1;
    stirredIds_.push_back(id);
  };
  for (const btCollisionObject* o : *awake) stir(o);
  for (const btCollisionObject* o : *marked) stir(o);
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    if (Standing(pair)) {
      ++standingPairs_;
      continue;
    }
    NearCallback(pair, *this, info);
  }
  for (int id : stirredIds_) stirred_[static_cast<std::size_t>(id)] = 0;
  stirredIds_.clear();
}

void ContactDispatcher::KeepPoints(btBroadphasePair& pair, const btDispatcherInfo& info) {
  ++keptTests_;
  scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch_);
#ifndef NDEBUG
  // Tested again from cleared points, the pair finds the very points it keeps.
  struct Kept {
    const btPersistentManifold* manifold;
    int count;
    btManifoldPoint points[MANIFOLD_CACHE_SIZE];
  };
  std::vector<Kept> kept;
  for (int i = 0; i < scratch_.size(); ++i) {
    Kept k{scratch_[i], scratch_[i]->getNumContacts(), {}};
    for (int j = 0; j < k.count; ++j) k.points[j] = scratch_[i]->getContactPoint(j);
    kept.push_back(k);
    scratch_[i]->clearManifold();
  }
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  btManifoldResult result(&w0, &w1);
  auto* test = static_cast<TriggerPairAlgorithm*>(pair.m_algorithm);
  const bool keptSettled = test->settled();
  const bool settled = TestTrigger(*this, *test, &w0, &w1, info, &result);
  test->Tested(o0, o1, settled);
  scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch_);
  assert(scratch_.size() == static_cast<int>(kept.size()));
  const auto same = [](const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
  };
  // What a trigger reads of a manifold's points: any point, and any overlapping one.
  const auto reads = [](int count, auto point) {
    bool overlap = false;
    for (int j = 0; j < count; ++j) overlap = overlap || point(j).getDistance() <= btScalar(0);
    return (count > 0 ? 1 : 0) | (overlap ? 2 : 0);
  };
  for (int i = 0; i < scratch_.size(); ++i) {
    const btPersistentManifold* m = scratch_[i];
    const Kept& k = kept[static_cast<std::size_t>(i)];
    assert(m == k.manifold);
    if (keptSettled || settled) {
      // A settled test leaves a stand-in point for Bullet's points: the same answer, the same parts.
      assert(reads(m->getNumContacts(), [&](int j) -> const btManifoldPoint& { return m->getContactPoint(j); }) ==
             reads(k.count, [&](int j) -> const btManifoldPoint& { return k.points[j]; }));
      assert(m->getNumContacts() == 0 || (m->getContactPoint(0).m_index0 == k.points[0].m_index0 &&
                                          m->getContactPoint(0).m_index1 == k.points[0].m_index1 &&
                                          m->getContactPoint(0).m_partId0 == k.points[0].m_partId0 &&
                                          m->getContactPoint(0).m_partId1 == k.points[0].m_partId1));
      continue;
    }
    assert(m->getNumContacts() == k.count);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      const btManifoldPoint& q = k.points[j];
      assert(same(p.m_localPointA, q.m_localPointA) && same(p.m_localPointB, q.m_localPointB));
      assert(same(p.m_positionWorldOnA, q.m_positionWorldOnA) && same(p.m_positionWorldOnB, q.m_positionWorldOnB));
      assert(same(p.m_normalWorldOnB, q.m_normalWorldOnB));
      assert(std::memcmp(&p.m_distance1, &q.m_distance1, sizeof(btScalar)) == 0);
      assert(p.m_combinedFriction == q.m_combinedFriction && p.m_combinedRestitution == q.m_combinedRestitution);
      assert(p.m_partId0 == q.m_partId0 && p.m_partId1 == q.m_partId1 && p.m_index0 == q.m_index0 &&
             p.m_index1 == q.m_index1 && p.m_lifeTime == q.m_lifeTime);
      (void)p;
      (void)q;
    }
  }
  (void)reads;
  (void)same;
#else
  (void)info;
#endif
  // What clearing them would have told the system.
  for (int i = 0; i < scratch_.size(); ++i) {
    const btPersistentManifold* m = scratch_[i];
    if (m->getNumContacts() == 0) continue;
    system_->MarkPointsChanged(m->getBody0());
    system_->MarkPointsChanged(m->getBody1());
  }
}

}  // namespace engine
