/*
 * Wraps the algorithm that tests a trigger pair, forwards the work to it and keeps a record of the
 * shapes and poses of the last test. Tested fills that record after a run, and TestedAt compares
 * the objects with it to tell whether the points held are still current. processCollision drops
 * the record, so Tested has to come after it, never before.
 */
#include "engine/physics/TriggerPairAlgorithm.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include <LinearMath/btPoolAllocator.h>

namespace engine {

namespace {

// Bit for bit: a pose that moved and came back still counts as the same place.
bool SameBits(const btTransform& a, const btTransform& b) {
  // Compares three scalars a row, because the fourth component of a btVector3 is padding that must
  // not decide. Comparing bits also makes 0.0 and -0.0 differ, which costs no more than another
  // test.
  for (int r = 0; r < 3; ++r)
    if (std::memcmp(a.getBasis()[r].m_floats, b.getBasis()[r].m_floats, 3 * sizeof(btScalar)) != 0) return false;
  return std::memcmp(a.getOrigin().m_floats, b.getOrigin().m_floats, 3 * sizeof(btScalar)) == 0;
}

}  // namespace

TriggerPairAlgorithm::TriggerPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                           btCollisionAlgorithm* inner)
    : btCollisionAlgorithm(info), inner_(inner) {}

TriggerPairAlgorithm::~TriggerPairAlgorithm() {
  // The dispatcher only takes back memory and runs no destructor, so that is called by hand first.
  inner_->~btCollisionAlgorithm();
  m_dispatcher->freeCollisionAlgorithm(inner_);
}

btCollisionAlgorithm* TriggerPairAlgorithm::Wrap(btDispatcher& dispatcher, btCollisionAlgorithm* inner) {
  // The pool's elements are as large as Bullet's largest algorithm; the dispatcher frees either
  // kind of memory.
  auto* collision = static_cast<btCollisionDispatcher*>(&dispatcher);
  const btPoolAllocator* pool = collision->getCollisionConfiguration()->getCollisionAlgorithmPool();
  // Pool elements have one fixed size, so an object that doesn't fit gets its own block, aligned
  // to 16 bytes for Bullet's vector types.
  void* memory = pool && pool->getElementSize() >= static_cast<int>(sizeof(TriggerPairAlgorithm))
                     ? dispatcher.allocateCollisionAlgorithm(sizeof(TriggerPairAlgorithm))
                     : btAlignedAlloc(sizeof(TriggerPairAlgorithm), 16);
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
  return new (memory) TriggerPairAlgorithm(info, inner);
}

TriggerPairAlgorithm* TriggerPairAlgorithm::Of(btCollisionAlgorithm* algorithm) {
  // Null is ruled out first, as typeid on a dereferenced null pointer throws. The match is on the
  // exact type, so a class derived from this one would give null.
  return algorithm && typeid(*algorithm) == typeid(TriggerPairAlgorithm) ? static_cast<TriggerPairAlgorithm*>(algorithm)
                                                                         : nullptr;
}

void TriggerPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info, btManifoldResult* result) {
  // The run may change the points, so the old record no longer describes them until Tested is
  // called again.
  tested_ = false;
  inner_->processCollision(body0, body1, info, result);
}

btScalar TriggerPairAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                     const btDispatcherInfo& info, btManifoldResult* result) {
  return inner_->calculateTimeOfImpact(body0, body1, info, result);
}

void TriggerPairAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  inner_->getAllContactManifolds(manifolds);
}

void TriggerPairAlgorithm::Tested(const btCollisionObject* a, const btCollisionObject* b, bool settled) {
  tested_ = true;
  settled_ = settled;
  // Shapes are remembered by address and poses by value, so a later move of the object shows up as
  // a difference.
  shapeA_ = a->getCollisionShape();
  shapeB_ = b->getCollisionShape();
  poseA_ = a->getWorldTransform();
  poseB_ = b->getWorldTransform();
}

bool TriggerPairAlgorithm::TestedAt(const btCollisionObject* a, const btCollisionObject* b) const {
  // The objects must come in the same order as they did to Tested, since each is compared with its
  // own side's record.
  return tested_ && a->getCollisionShape() == shapeA_ && b->getCollisionShape() == shapeB_ &&
         SameBits(a->getWorldTransform(), poseA_) && SameBits(b->getWorldTransform(), poseB_);
}

}  // namespace engine
