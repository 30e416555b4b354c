#include "engine/physics/GameDynamicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

namespace {

// Bullet's sleeping state; every other state is stepped, or at least looked at, by Bullet.
bool Resting(const btRigidBody* body) { return body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace

GameDynamicsWorld::GameDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

bool GameDynamicsWorld::Plain() const {
  return m_constraints.size() == 0 && m_actions.size() == 0 && !m_synchronizeAllMotionStates &&
         !m_applySpeculativeContactRestitution && m_internalPreTickCallback == nullptr &&
         m_internalTickCallback == nullptr && m_debugDrawer == nullptr && !gDisableDeactivation &&
         gDeactivationTime != btScalar(0);
}

int GameDynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  // One step of the given length: the game's way. Fixed steps with interpolation take Bullet's
  // own passes throughout.
  fast_ = maxSubSteps == 0 && !btFuzzyZero(timeStep) && Plain();
  listsValid_ = false;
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
    SortUnique(carried_);
    named_.clear();
  } else if (steps > 0) {
    // Bullet's passes woke and slept bodies we did not follow.
    everyone_ = true;
  }
  fast_ = false;
  listsValid_ = false;
  return steps;
}

void GameDynamicsWorld::SortUnique(std::vector<btRigidBody*>& bodies) {
  std::sort(bodies.begin(), bodies.end(), [](const btRigidBody* a, const btRigidBody* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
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
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  // A body Bullet does not step (static when added, or added as a plain object) can still be
  // made kinematic later, and Bullet then keeps its kinematic state.
  if (btRigidBody* body = btRigidBody::upcast(object))
    if (!addingBody_ || body->isStaticObject()) outsiders_.push_back(body);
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

void GameDynamicsWorld::integrateTransforms(btScalar timeStep) {
  if (!fast_) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  // The one walk over every body: islands and kinematic contacts may have woken any of them.
  awake_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (Resting(body)) {
      if (body->getHitFraction() != 1.f) body->setHitFraction(1.f);
      continue;
    }
    awake_.push_back(body);
    integrateTransformsInternal(&body, 1, timeStep);
  }
  // Everything this step may have changed, once each, for the activation update and the forces.
  touched_ = visit_;
  touched_.insert(touched_.end(), awake_.begin(), awake_.end());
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
