#include "engine/physics/GameDynamicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

namespace {

// Bullet's sleeping state; every other state is stepped, or at least looked at, by Bullet.
bool Resting(const btRigidBody* body) { return body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace

GameDynamicsWorld::GameDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  btOverlappingPairCache* pairs = broadphase->getOverlappingPairCache();
  pairs->setInternalGhostPairCallback(this);
  hashedPairs_ = typeid(*pairs) == typeid(btHashedOverlappingPairCache);
}

namespace {

bool Merges(const btBroadphaseProxy* p) {
  const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  return o && o->mergesSimulationIslands();
}

}  // namespace

// Islands are the unions of the pairs whose sides both merge islands, made in the order of the
// pair cache's array; a pair that merges none changes them only by moving others in that array.
btBroadphasePair* GameDynamicsWorld::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  // A new pair goes to the end of the array.
  if (!hashedPairs_ || (Merges(proxy0) && Merges(proxy1))) islandsKnown_ = false;
  return nullptr;
}

void* GameDynamicsWorld::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) {
  if (!hashedPairs_ || (Merges(proxy0) && Merges(proxy1))) {
    islandsKnown_ = false;
    return nullptr;
  }
  // The array's last pair takes the removed one's place (it is told before the move): the pairs
  // that merge keep their order unless that one merges.
  btBroadphasePairArray& pairs = getPairCache()->getOverlappingPairArray();
  if (pairs.size() == 0) {
    islandsKnown_ = false;
    return nullptr;
  }
  const btBroadphasePair& last = pairs[pairs.size() - 1];
  const bool removedIsLast = (last.m_pProxy0 == proxy0 && last.m_pProxy1 == proxy1) ||
                             (last.m_pProxy0 == proxy1 && last.m_pProxy1 == proxy0);
  if (!removedIsLast && Merges(last.m_pProxy0) && Merges(last.m_pProxy1)) islandsKnown_ = false;
  return nullptr;
}

void GameDynamicsWorld::removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) {
  islandsKnown_ = false;
}

bool GameDynamicsWorld::Plain() const {
  return m_constraints.size() == 0 && m_actions.size() == 0 && !m_synchronizeAllMotionStates &&
         !m_applySpeculativeContactRestitution && m_internalPreTickCallback == nullptr &&
         m_islandManager->getSplitIslands() &&
         m_internalTickCallback == nullptr && m_debugDrawer == nullptr && !gDisableDeactivation &&
         gDeactivationTime != btScalar(0);
}

int GameDynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  // One step of the given length: the game's way. Fixed steps with interpolation take Bullet's
  // own passes throughout.
  fast_ = maxSubSteps == 0 && !btFuzzyZero(timeStep) && Plain();
  listsValid_ = false;
  boxesValid_ = false;
  unsleptValid_ = false;
  solvedAsleep_.clear();
  if (fast_) {
    GatherVisits();
#ifndef NDEBUG
    CheckUnvisited(timeStep);
#endif
  }
  const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
  if (fast_) {
    // Carried: awake at the prediction (if it fell asleep since, the next step predicts it at
    // rest once more) or at integration.
    carried_ = wasAwake_;
    carried_.insert(carried_.end(), awake_.begin(), awake_.end());
    carried_.insert(carried_.end(), solvedAsleep_.begin(), solvedAsleep_.end());
    SortUnique(carried_);
    named_.clear();
  } else if (steps > 0) {
    // Bullet's passes woke and slept bodies we did not follow.
    everyone_ = true;
  }
  fast_ = false;
  listsValid_ = false;
  boxesValid_ = false;
  unsleptValid_ = false;
  return steps;
}

void GameDynamicsWorld::SortUnique(std::vector<btRigidBody*>& bodies) {
  // By the object's index, each once. While every body is in the world (so its index is its own),
  // a bit per index sorts them: marked, then read back in index order.
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  const std::size_t words = (static_cast<std::size_t>(objects.size()) + 63) / 64;
  bool inWorld = true;
  for (const btRigidBody* b : bodies) {
    const int i = b->getWorldArrayIndex();
    if (i < 0 || i >= objects.size() || objects[i] != b) {
      inWorld = false;
      break;
    }
  }
  if (inWorld) {
#ifndef NDEBUG
    std::vector<btRigidBody*> sorted(bodies);
    std::sort(sorted.begin(), sorted.end(),
              [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
#endif
    if (marks_.size() < words) marks_.resize(words, 0);
    for (const btRigidBody* b : bodies) {
      const auto i = static_cast<std::size_t>(b->getWorldArrayIndex());
      marks_[i >> 6] |= std::uint64_t(1) << (i & 63);
    }
    bodies.clear();
    for (std::size_t w = 0; w < words; ++w) {
      for (std::uint64_t bits = marks_[w]; bits; bits &= bits - 1)
        bodies.push_back(btRigidBody::upcast(objects[static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)))]));
      marks_[w] = 0;
    }
    assert(bodies == sorted);
    return;
  }
  // Read once per body rather than at every comparison.
  std::vector<std::pair<int, btRigidBody*>>& keyed = keyed_;
  keyed.clear();
  for (btRigidBody* b : bodies) keyed.emplace_back(b->getWorldArrayIndex(), b);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  bodies.clear();
  for (const auto& [index, body] : keyed)
    if (bodies.empty() || bodies.back() != body) bodies.push_back(body);
}

void GameDynamicsWorld::GatherVisits() {
  visit_.clear();
  if (everyone_) {
    everyone_ = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) visit_.push_back(m_nonStaticRigidBodies[i]);
  } else {
    visit_.insert(visit_.end(), carried_.begin(), carried_.end());
    visit_.insert(visit_.end(), named_.begin(), named_.end());
  }
  // Only bodies Bullet steps (a body without a shape, or a static one, is not on its list).
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  visit_.erase(std::remove_if(visit_.begin(), visit_.end(),
                              [&](const btRigidBody* b) {
                                const int i = b->getWorldArrayIndex();
                                return i < 0 || i >= objects.size() || objects[i] != b || b->isStaticObject();
                              }),
               visit_.end());
  SortUnique(visit_);
  named_.clear();
}

void GameDynamicsWorld::Forget(btRigidBody* body) {
  islandsKnown_ = false;
  std::erase(named_, body);
  std::erase(carried_, body);
  std::erase(visit_, body);
  std::erase(awake_, body);
  std::erase(wasAwake_, body);
  std::erase(touched_, body);
  std::erase(outsiders_, body);
}

void GameDynamicsWorld::addRigidBody(btRigidBody* body) {
  addingBody_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body);
  addingBody_ = false;
  named_.push_back(body);
}

void GameDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  addingBody_ = true;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  addingBody_ = false;
  named_.push_back(body);
}

void GameDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  islandsKnown_ = false;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  // A body Bullet does not step (static when added, or added as a plain object) can still be
  // made kinematic later, and Bullet then keeps its kinematic state.
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    if (!addingBody_ || body->isStaticObject()) outsiders_.push_back(body);
  } else {
    plainObjects_.push_back(object);
  }
}

void GameDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  islandsKnown_ = false;
  if (!btRigidBody::upcast(object)) std::erase(plainObjects_, object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void GameDynamicsWorld::updateAabbs() {
  if (!fast_ || m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  // Bullet updates the boxes of the objects that are awake, in object order: the bodies awake
  // since the prediction, and whichever other objects are awake.
  boxes_.clear();
  for (btCollisionObject* o : wasAwake_)
    if (o->isActive()) boxes_.push_back(o);
  for (btCollisionObject* o : outsiders_)
    if (o->isActive()) boxes_.push_back(o);
  for (btCollisionObject* o : plainObjects_)
    if (o->isActive()) boxes_.push_back(o);
  if (boxes_.size() > wasAwake_.size())
    std::sort(boxes_.begin(), boxes_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
  for (btCollisionObject* o : boxes_) updateSingleAabb(o);
  boxesValid_ = true;
  unslept_.clear();
  for (btCollisionObject* o : outsiders_)
    if (o->getActivationState() != ISLAND_SLEEPING) unslept_.push_back(o);
  for (btCollisionObject* o : plainObjects_)
    if (o->getActivationState() != ISLAND_SLEEPING) unslept_.push_back(o);
  unsleptValid_ = true;
}

void GameDynamicsWorld::removeRigidBody(btRigidBody* body) {
  Forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void GameDynamicsWorld::saveKinematicState(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    return;
  }
  // Bodies Bullet steps that rest are not visited, and keep no kinematic state.
  for (btRigidBody* body : visit_)
    if (!Resting(body) && body->isKinematicObject()) body->saveKinematicState(timeStep);
  for (btRigidBody* body : outsiders_)
    if (!Resting(body) && body->isKinematicObject()) body->saveKinematicState(timeStep);
}

void GameDynamicsWorld::applyGravity() {
  if (!fast_) {
    btDiscreteDynamicsWorld::applyGravity();
    return;
  }
  for (btRigidBody* body : visit_)
    if (body->isActive()) body->applyGravity();
}

void GameDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    return;
  }
  wasAwake_.clear();
  for (btRigidBody* body : visit_) {
    if (!body->isStaticOrKinematicObject()) {
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
    if (!Resting(body)) wasAwake_.push_back(body);
  }
}

void GameDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  // Without a motion threshold the predicted pose is thrown away: only the hit fraction stays.
  bool sweeps = false;
  if (getDispatchInfo().m_useContinuous)
    for (const btRigidBody* body : visit_)
      if (body->getCcdSquareMotionThreshold() != btScalar(0)) sweeps = true;
  if (sweeps) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  releasePredictiveContacts();
  for (btRigidBody* body : visit_) body->setHitFraction(1.f);
}

void GameDynamicsWorld::calculateSimulationIslands() {
  boxesValid_ = false;
  islandsFast_ = fast_ && m_predictiveManifolds.size() == 0;
  if (!islandsFast_) {
    islandsKnown_ = false;
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    return;
  }
  if (islandsKnown_ && !getDispatchInfo().m_deterministicOverlappingPairs) {
    KeepIslands();
    return;
  }
  GroupIslands();
}

void GameDynamicsWorld::GroupIslands() {
  // Bullet's numbering: every object that is neither static nor kinematic, in object order.
  // Its tag holds that number while the islands are made (Bullet's own union pass reads it).
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  elements_.clear();
  awakeRoots_.clear();
  sweeps_ = false;
  // Kept only while every member is a body Bullet steps: then only visited bodies can be awake.
  bool keepable = true;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject()) {
      if (o->getCcdSquareMotionThreshold() != btScalar(0)) sweeps_ = true;
      const int k = static_cast<int>(elements_.size());
      if (o->getIslandTag() != k) o->setIslandTag(k);
      if (o->getCompanionId() != -1) o->setCompanionId(-1);
      elements_.push_back(i);
      if (o->getActivationState() != ISLAND_SLEEPING) awakeRoots_.push_back(k);
      const btRigidBody* body = btRigidBody::upcast(o);
      if (!body || std::find(outsiders_.begin(), outsiders_.end(), body) != outsiders_.end()) keepable = false;
    } else {
      if (o->getIslandTag() != -1) o->setIslandTag(-1);
      if (o->getCompanionId() != -2) o->setCompanionId(-2);
    }
    if (o->getHitFraction() != btScalar(1)) o->setHitFraction(btScalar(1));
  }
  const int n = static_cast<int>(elements_.size());
  btUnionFind& uf = m_islandManager->getUnionFind();
  uf.reset(n);
  m_islandManager->findUnions(getDispatcher(), this);
  roots_.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) roots_[static_cast<std::size_t>(k)] = uf.find(k);
  for (int& r : awakeRoots_) r = roots_[static_cast<std::size_t>(r)];

  // Islands as runs of members, by root, members in ascending number.
  islandBegin_.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 0; k < n; ++k) ++islandBegin_[static_cast<std::size_t>(roots_[static_cast<std::size_t>(k)]) + 1];
  for (int r = 0; r < n; ++r) islandBegin_[static_cast<std::size_t>(r) + 1] += islandBegin_[static_cast<std::size_t>(r)];
  members_.resize(static_cast<std::size_t>(n));
  std::vector<int>& next = islands_;  // scratch: write positions
  next.assign(islandBegin_.begin(), islandBegin_.end() - 1);
  for (int k = 0; k < n; ++k)
    members_[static_cast<std::size_t>(next[static_cast<std::size_t>(roots_[static_cast<std::size_t>(k)])]++)] = k;
  islands_.clear();
  islandsKnown_ = keepable && !sweeps_;
}

void GameDynamicsWorld::KeepIslands() {
  ++keptIslands_;
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  // Solving set the members of last step's islands to their root, and the solver left the
  // companion ids of the kinematic bodies it met at -1: back to what grouping sets.
  for (int root : islands_) {
    const int end = islandBegin_[static_cast<std::size_t>(root) + 1];
    for (int j = islandBegin_[static_cast<std::size_t>(root)]; j < end; ++j) {
      const int k = members_[static_cast<std::size_t>(j)];
      btCollisionObject* o = objects[elements_[static_cast<std::size_t>(k)]];
      if (o->getIslandTag() != k) o->setIslandTag(k);
    }
  }
  islands_.clear();
  for (btCollisionObject* o : visit_)
    if (o->isStaticOrKinematicObject() && o->getCompanionId() != -2) o->setCompanionId(-2);
  for (btCollisionObject* o : outsiders_)
    if (o->isStaticOrKinematicObject() && o->getCompanionId() != -2) o->setCompanionId(-2);
  // Every member is a body Bullet steps, and bodies not visited are asleep.
  awakeRoots_.clear();
  for (const btRigidBody* body : visit_) {
    const int k = body->getIslandTag();
    if (k >= 0 && body->getActivationState() != ISLAND_SLEEPING) awakeRoots_.push_back(roots_[static_cast<std::size_t>(k)]);
  }
#ifndef NDEBUG
  // The objects are as grouping leaves them, and grouped afresh, the islands are the same.
  for (int i = 0, k = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject()) {
      assert(o->getIslandTag() == k && o->getCompanionId() == -1);
      ++k;
    } else {
      assert(o->getIslandTag() == -1 && o->getCompanionId() == -2);
    }
    assert(o->getHitFraction() == btScalar(1));
  }
  const std::vector<int> elements = elements_, roots = roots_, begin = islandBegin_, members = members_;
  std::vector<int> awake = awakeRoots_;
  GroupIslands();
  assert(elements == elements_ && roots == roots_ && begin == islandBegin_ && members == members_);
  std::sort(awake.begin(), awake.end());
  awake.erase(std::unique(awake.begin(), awake.end()), awake.end());
  std::vector<int> fresh = awakeRoots_;
  std::sort(fresh.begin(), fresh.end());
  fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
  assert(awake == fresh);
  assert(islandsKnown_);
#endif
}

int GameDynamicsWorld::IslandOf(const btPersistentManifold* m) const {
  const int t0 = m->getBody0()->getIslandTag();
  if (t0 >= 0) return roots_[static_cast<std::size_t>(t0)];
  const int t1 = m->getBody1()->getIslandTag();
  return t1 >= 0 ? roots_[static_cast<std::size_t>(t1)] : t1;
}

void GameDynamicsWorld::Solve(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                              int numManifolds, btContactSolverInfo& info) {
  m_constraintSolver->solveGroup(bodies, numBodies, manifolds, numManifolds, nullptr, 0, info, m_debugDrawer,
                                 getDispatcher());
}

void GameDynamicsWorld::SolveIsland(int root, btPersistentManifold** manifolds, int numManifolds,
                                    btContactSolverInfo& info) {
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  islandBodies_.resize(0);
  bool sleeping = true;
  const int begin = islandBegin_[static_cast<std::size_t>(root)];
  const int end = islandBegin_[static_cast<std::size_t>(root) + 1];
  for (int j = begin; j < end; ++j) {
    const int k = members_[static_cast<std::size_t>(j)];
    btCollisionObject* o = objects[elements_[static_cast<std::size_t>(k)]];
    o->setIslandTag(root);
    islandBodies_.push_back(o);
    if (o->isActive()) sleeping = false;
  }
  if (sleeping) return;
  // An island woken by a kinematic contact after the sleep rule still has members asleep. The
  // solver writes their velocities (and pushed poses) all the same; Bullet's activation update
  // then zeroes those velocities, and its next prediction starts from the pushed pose.
  for (int i = 0; i < islandBodies_.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(islandBodies_[i]);
    if (body && Resting(body) &&
        (outsiders_.empty() || std::find(outsiders_.begin(), outsiders_.end(), body) == outsiders_.end()))
      solvedAsleep_.push_back(body);
  }
  if (info.m_minimumSolverBatchSize <= 1) {
    Solve(&islandBodies_[0], islandBodies_.size(), manifolds, numManifolds, info);
    return;
  }
  for (int i = 0; i < islandBodies_.size(); ++i) batchBodies_.push_back(islandBodies_[i]);
  for (int i = 0; i < numManifolds; ++i) batchManifolds_.push_back(manifolds[i]);
  if (batchManifolds_.size() > info.m_minimumSolverBatchSize) {
    Solve(&batchBodies_[0], batchBodies_.size(), &batchManifolds_[0], batchManifolds_.size(), info);
    batchBodies_.resize(0);
    batchManifolds_.resize(0);
  }
}

void GameDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  if (!islandsFast_) {
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    return;
  }
  islandsFast_ = false;
  m_sortedConstraints.resize(0);
  solvedAsleep_.clear();
  btDispatcher* dispatcher = getDispatcher();
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher->getNumManifolds());
  const btCollisionObjectArray& objects = getCollisionObjectArray();

  // Bullet's sleep rule, island by island: one that has every body asleep stays so (Bullet
  // sets them asleep again), so only islands with a body not asleep are looked at.
  islands_ = awakeRoots_;
  std::sort(islands_.begin(), islands_.end());
  islands_.erase(std::unique(islands_.begin(), islands_.end()), islands_.end());
  for (int root : islands_) {
    const int begin = islandBegin_[static_cast<std::size_t>(root)];
    const int end = islandBegin_[static_cast<std::size_t>(root) + 1];
    bool allSleeping = true;
    for (int j = begin; j < end && allSleeping; ++j) {
      const int state = objects[elements_[static_cast<std::size_t>(members_[static_cast<std::size_t>(j)])]]->getActivationState();
      if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) allSleeping = false;
    }
    for (int j = begin; j < end; ++j) {
      btCollisionObject* o = objects[elements_[static_cast<std::size_t>(members_[static_cast<std::size_t>(j)])]];
      if (allSleeping) {
        o->setActivationState(ISLAND_SLEEPING);
      } else if (o->getActivationState() == ISLAND_SLEEPING) {
        o->setActivationState(WANTS_DEACTIVATION);
        o->setDeactivationTime(0.f);
      }
    }
  }

  // The manifolds to solve, as Bullet picks them; awake kinematic bodies wake what they touch.
  islandManifolds_.resize(0);
  const bool deterministic = getDispatchInfo().m_deterministicOverlappingPairs;
  if (deterministic || !index_ || !unsleptValid_ || !PickIndexed(static_cast<int>(islands_.size()))) {
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      if (deterministic && m->getNumContacts() == 0) continue;
      Pick(m);
    }
  }
  std::sort(islands_.begin(), islands_.end());
  islands_.erase(std::unique(islands_.begin(), islands_.end()), islands_.end());

  // Bullet's order of manifolds: its own sort by island.
  struct ByIsland {
    const GameDynamicsWorld* world;
    bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
      return world->IslandOf(a) < world->IslandOf(b);
    }
  };
  struct ByIslandThenObjects {
    const GameDynamicsWorld* world;
    bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
      const int ia = world->IslandOf(a), ib = world->IslandOf(b);
      if (ia != ib) return ia < ib;
      const int a0 = a->getBody0()->getBroadphaseHandle()->m_uniqueId;
      const int b0 = b->getBody0()->getBroadphaseHandle()->m_uniqueId;
      if (a0 != b0) return a0 < b0;
      return a->getBody1()->getBroadphaseHandle()->m_uniqueId < b->getBody1()->getBroadphaseHandle()->m_uniqueId;
    }
  };
  if (deterministic)
    islandManifolds_.quickSort(ByIslandThenObjects{this});
  else
    islandManifolds_.quickSort(ByIsland{this});

  // Islands in Bullet's order (ascending root) with their run of manifolds. Bullet walks the
  // runs alongside the islands, so a first manifold of no island (both sides static or
  // kinematic) holds every run back.
  batchBodies_.resize(0);
  batchManifolds_.resize(0);
  const int numManifolds = islandManifolds_.size();
  const bool stuck = numManifolds > 0 && IslandOf(islandManifolds_[0]) < 0;
  int next = 0;
  for (int root : islands_) {
    int count = 0;
    if (!stuck) {
      while (next < numManifolds && IslandOf(islandManifolds_[next]) < root) ++next;
      while (next + count < numManifolds && IslandOf(islandManifolds_[next + count]) == root) ++count;
    }
    SolveIsland(root, count ? &islandManifolds_[next] : nullptr, count, solverInfo);
    next += count;
  }
  Solve(batchBodies_.size() ? &batchBodies_[0] : nullptr, batchBodies_.size(),
        batchManifolds_.size() ? &batchManifolds_[0] : nullptr, batchManifolds_.size(), solverInfo);
  batchBodies_.resize(0);
  batchManifolds_.resize(0);
  m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
  solvedFast_ = true;
}

const btCollisionObject* GameDynamicsWorld::Pick(btPersistentManifold* m) {
  const btCollisionObject* c0 = m->getBody0();
  const btCollisionObject* c1 = m->getBody1();
  if (c0->getActivationState() == ISLAND_SLEEPING && c1->getActivationState() == ISLAND_SLEEPING) return nullptr;
  const btCollisionObject* woken = nullptr;
  auto wake = [&](const btCollisionObject* o) {
    const bool slept = o->getActivationState() == ISLAND_SLEEPING;
    o->activate();
    if (slept && o->getActivationState() != ISLAND_SLEEPING) woken = o;
    if (o->getIslandTag() >= 0) islands_.push_back(roots_[static_cast<std::size_t>(o->getIslandTag())]);
  };
  if (c0->isKinematicObject() && c0->getActivationState() != ISLAND_SLEEPING && c0->hasContactResponse()) wake(c1);
  if (c1->isKinematicObject() && c1->getActivationState() != ISLAND_SLEEPING && c1->hasContactResponse()) wake(c0);
  if (getDispatcher()->needsResponse(c0, c1)) islandManifolds_.push_back(m);
  return woken;
}

namespace {

bool ByDispatcherIndex(const btPersistentManifold* a, const btPersistentManifold* b) { return a->m_index1a < b->m_index1a; }

}  // namespace

bool GameDynamicsWorld::PickIndexed(int ruleIslands) {
  // Not asleep now: the members of the islands the sleep rule kept awake, the kinematic bodies
  // visited, and the other objects found not asleep with the boxes. Bullet's walk passes over
  // every manifold whose sides are both asleep when it comes to it; a side asleep can only wake.
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  found_.resize(0);
  auto add = [&](const btCollisionObject* o) {
    return o->getActivationState() == ISLAND_SLEEPING || index_->AppendManifolds(o, found_);
  };
  for (int r = 0; r < ruleIslands; ++r) {
    const int root = islands_[static_cast<std::size_t>(r)];
    const int end = islandBegin_[static_cast<std::size_t>(root) + 1];
    for (int j = islandBegin_[static_cast<std::size_t>(root)]; j < end; ++j)
      if (!add(objects[elements_[static_cast<std::size_t>(members_[static_cast<std::size_t>(j)])]])) return false;
  }
  for (const btRigidBody* body : visit_)
    if (body->getIslandTag() < 0 && !add(body)) return false;
  for (const btCollisionObject* o : unslept_)
    if (!add(o)) return false;
  ++indexedPicks_;
  candidates_.clear();
  for (int i = 0; i < found_.size(); ++i) candidates_.push_back(found_[i]);
  std::sort(candidates_.begin(), candidates_.end(), ByDispatcherIndex);
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  btDispatcher* dispatcher = getDispatcher();
#ifndef NDEBUG
  std::vector<char> looked(static_cast<std::size_t>(dispatcher->getNumManifolds()), 0);
  std::vector<std::pair<const btCollisionObject*, int>> wakes;  // woken at that manifold
#endif
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    btPersistentManifold* m = candidates_[c];
    assert(dispatcher->getManifoldByIndexInternal(m->m_index1a) == m);
#ifndef NDEBUG
    looked[static_cast<std::size_t>(m->m_index1a)] = 1;
#endif
    const btCollisionObject* woken = Pick(m);
#ifndef NDEBUG
    if (woken) wakes.emplace_back(woken, m->m_index1a);
#endif
    if (woken && !AddLater(woken, m->m_index1a, c + 1)) {
      // Bullet's own walk for the rest.
      for (int i = m->m_index1a + 1; i < dispatcher->getNumManifolds(); ++i) {
#ifndef NDEBUG
        looked[static_cast<std::size_t>(i)] = 1;
#endif
        Pick(dispatcher->getManifoldByIndexInternal(i));
      }
      break;
    }
  }
#ifndef NDEBUG
  // Every manifold not looked at had both sides asleep when Bullet's walk came to it: each side is
  // asleep still, or was woken at a later manifold.
  auto asleepAt = [&](const btCollisionObject* o, int i) {
    if (o->getActivationState() == ISLAND_SLEEPING) return true;
    for (const auto& [w, at] : wakes)
      if (w == o) return at > i;
    return false;
  };
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    assert(looked[static_cast<std::size_t>(i)] || (asleepAt(m->getBody0(), i) && asleepAt(m->getBody1(), i)));
    (void)m;
  }
  (void)asleepAt;
#endif
  return true;
}

bool GameDynamicsWorld::AddLater(const btCollisionObject* woken, int index, std::size_t next) {
  found_.resize(0);
  if (!index_->AppendManifolds(woken, found_)) return false;
  for (int i = 0; i < found_.size(); ++i)
    if (found_[i]->m_index1a > index) candidates_.push_back(found_[i]);
  const auto from = candidates_.begin() + static_cast<std::ptrdiff_t>(next);
  std::sort(from, candidates_.end(), ByDispatcherIndex);
  candidates_.erase(std::unique(from, candidates_.end()), candidates_.end());
  return true;
}

void GameDynamicsWorld::integrateTransforms(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  awake_.clear();
  if (solvedFast_ && !sweeps_) {
    // Awake now: the members of the islands just solved or put to sleep that are still awake,
    // and the visited bodies that belong to no island (kinematic ones). Bodies move
    // independently of each other here, so the order does not matter.
    solvedFast_ = false;
    const btCollisionObjectArray& objects = getCollisionObjectArray();
    for (int root : islands_) {
      const int end = islandBegin_[static_cast<std::size_t>(root) + 1];
      for (int j = islandBegin_[static_cast<std::size_t>(root)]; j < end; ++j) {
        btCollisionObject* o = objects[elements_[static_cast<std::size_t>(members_[static_cast<std::size_t>(j)])]];
        btRigidBody* body = btRigidBody::upcast(o);
        if (!body || Resting(body)) continue;
        if (!outsiders_.empty() && std::find(outsiders_.begin(), outsiders_.end(), body) != outsiders_.end()) continue;
        awake_.push_back(body);
        integrateTransformsInternal(&body, 1, timeStep);
      }
    }
    for (btRigidBody* body : visit_) {
      if (body->getIslandTag() >= 0 || Resting(body)) continue;
      awake_.push_back(body);
      integrateTransformsInternal(&body, 1, timeStep);
    }
  } else {
    // Islands and kinematic contacts may have woken any body, and Bullet's own solver may have
    // met any sleeping one.
    const bool bulletSolved = !solvedFast_;
    solvedFast_ = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (Resting(body)) {
        if (body->getHitFraction() != 1.f) body->setHitFraction(1.f);
        if (bulletSolved) solvedAsleep_.push_back(body);
        continue;
      }
      awake_.push_back(body);
      integrateTransformsInternal(&body, 1, timeStep);
    }
  }
  // Everything this step may have changed, once each, for the activation update and the forces.
  touched_ = visit_;
  touched_.insert(touched_.end(), awake_.begin(), awake_.end());
  touched_.insert(touched_.end(), solvedAsleep_.begin(), solvedAsleep_.end());
  SortUnique(touched_);
  listsValid_ = true;
}

void GameDynamicsWorld::updateActivationState(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
    return;
  }
  // Bullet's own rule per body. A body asleep all step long only has its velocities zeroed,
  // which it already has.
  for (btRigidBody* body : touched_) {
    body->updateDeactivation(timeStep);
    if (body->wantsSleeping()) {
      if (body->isStaticOrKinematicObject()) {
        body->setActivationState(ISLAND_SLEEPING);
      } else {
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
          body->setAngularVelocity(btVector3(0, 0, 0));
          body->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
      body->setActivationState(ACTIVE_TAG);
    }
  }
}

void GameDynamicsWorld::synchronizeMotionStates() {
  if (!fast_ || !listsValid_) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  for (btRigidBody* body : awake_)
    if (body->isActive()) synchronizeSingleMotionState(body);
}

void GameDynamicsWorld::clearForces() {
  if (!fast_ || !listsValid_) {
    btDiscreteDynamicsWorld::clearForces();
    return;
  }
  for (btRigidBody* body : touched_) body->clearForces();
}

#ifndef NDEBUG
void GameDynamicsWorld::CheckUnvisited(btScalar timeStep) const {
  const btCollisionObjectArray& objects = getCollisionObjectArray();
  std::vector<char> listed(static_cast<std::size_t>(objects.size()), 0);
  for (const btRigidBody* b : visit_) listed[static_cast<std::size_t>(b->getWorldArrayIndex())] = 1;
  const auto zero = [](const btVector3& v) {
    static const float kZero[3] = {0.f, 0.f, 0.f};
    return std::memcmp(v.m_floats, kZero, sizeof kZero) == 0;
  };
  const auto same = [](const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
  };
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (listed[static_cast<std::size_t>(body->getWorldArrayIndex())]) continue;
    assert(Resting(body));
    assert(zero(body->getLinearVelocity()) && zero(body->getAngularVelocity()));
    assert(zero(body->getTotalForce()) && zero(body->getTotalTorque()));
    assert(body->getHitFraction() == 1.f);
    if (!body->isStaticOrKinematicObject()) {
      btTransform predicted;
      body->predictIntegratedTransform(timeStep, predicted);
      const btTransform& kept = body->getInterpolationWorldTransform();
      assert(same(predicted.getOrigin(), kept.getOrigin()));
      for (int r = 0; r < 3; ++r) assert(same(predicted.getBasis()[r], kept.getBasis()[r]));
    }
    (void)same;
  }
}
#endif

}  // namespace engine
