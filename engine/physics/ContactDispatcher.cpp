#include "engine/physics/ContactDispatcher.h"

#include <cassert>

#include "engine/physics/PhysicsSystem.h"

namespace engine {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config, PhysicsSystem* system)
    : btCollisionDispatcher(config), system_(system) {
  setNearCallback(&ContactDispatcher::NearCallback);
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return system_->Classify(a, b) != PhysicsSystem::PairKind::None;
}

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
  system_->MarkRestless(a);
  system_->MarkRestless(b);
  btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
  system_->ManifoldMade(m);
  return m;
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
  system_->MarkRestless(manifold->getBody0());
  system_->MarkRestless(manifold->getBody1());
  system_->ManifoldReleased(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void ContactDispatcher::ClearPoints(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch_);
  for (int i = 0; i < scratch_.size(); ++i) {
    btPersistentManifold* m = scratch_[i];
    if (m->getNumContacts() == 0) continue;
    system_->MarkRestless(m->getBody0());
    system_->MarkRestless(m->getBody1());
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
  if (kind == PhysicsSystem::PairKind::Trigger) {
    // Tested last step at the poses both still have: the test would find what it found then.
    if (pair.m_algorithm && self.system_->Unchanged(o0) && self.system_->Unchanged(o1)) return;
    self.ClearPoints(pair);
  }
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  btManifoldResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

}  // namespace engine
