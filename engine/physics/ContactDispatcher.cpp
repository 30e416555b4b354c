#include "engine/physics/ContactDispatcher.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TriggerPairAlgorithm.h"

namespace engine {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config, PhysicsSystem* system)
    : btCollisionDispatcher(config), system_(system) {
  setNearCallback(&ContactDispatcher::NearCallback);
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
  // Most pairs of a level are two sleeping solid objects, told apart on Bullet's own fields: a
  // trigger side never answers contacts. Such a pair is solid, or no pair at all whose points went
  // when it stopped counting (a change of kind has every pair classified at the next step).
  if (!o0->isActive() && !o1->isActive() && !self.system_->pairKindsChanged() &&
      !((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
    assert(self.system_->Classify(o0, o1) != PhysicsSystem::PairKind::Trigger);
    return;
  }
  const PhysicsSystem::PairKind kind = self.system_->Classify(o0, o1);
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
    btCollisionAlgorithm* found = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (found && kind == PhysicsSystem::PairKind::Trigger) {
      pair.m_algorithm = TriggerPairAlgorithm::Wrap(dispatcher, found);
      test = static_cast<TriggerPairAlgorithm*>(pair.m_algorithm);
    } else {
      pair.m_algorithm = found;
    }
  }
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
  if (test) test->Tested(o0, o1);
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
  test->processCollision(&w0, &w1, info, &result);
  test->Tested(o0, o1);
  scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch_);
  assert(scratch_.size() == static_cast<int>(kept.size()));
  const auto same = [](const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
  };
  for (int i = 0; i < scratch_.size(); ++i) {
    const btPersistentManifold* m = scratch_[i];
    assert(m == kept[static_cast<std::size_t>(i)].manifold && m->getNumContacts() == kept[static_cast<std::size_t>(i)].count);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      const btManifoldPoint& q = kept[static_cast<std::size_t>(i)].points[j];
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
