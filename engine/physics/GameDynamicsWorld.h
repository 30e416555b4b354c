#pragma once
// The game's Bullet world: Bullet's own step, with the passes that walk every body each step
// (kinematic state, gravity, motion prediction, hit fractions, activation updates, motion state
// reports, force clearing) walking only the bodies that can be awake.
//
// A body is visited in a step when the game named it before the step (VisitBody: every body it
// woke, moved or changed, every kinematic body and every body Bullet left awake), when it was
// added, or when it was awake at some point of the previous step. Every other body has slept
// since before the previous step with no velocity, no force and its predicted pose already at
// rest, so Bullet's passes would leave it exactly as it is. Debug builds check that at every
// step. The results are the same as Bullet's, bit for bit.
//
// Integration starts from the islands just solved (it walks every body only when swept tests are
// on), and bounding boxes are updated for the awake bodies and whichever other objects are awake.
// Islands are grouped as Bullet groups them, but only the islands with a body awake (or woken by
// a kinematic contact) are visited and solved, in Bullet's order and batches; the bodies of one
// island reach the solver in object order, which the solver's results do not depend on.
// The islands' grouping is kept from step to step while no object and no overlapping pair came
// or went and no object was made static, kinematic or dynamic (the game tells the world so with
// ForgetIslands); only which islands are awake is found anew. Debug builds group them afresh at
// every step they are kept and check that the grouping is the same.
// Anything the fast passes do not cover (joints, actions, motion state interpolation of all
// bodies, sleeping switched off, tick callbacks, fixed substeps) turns them off for that step,
// and the world steps as Bullet does.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/ManifoldIndex.h"

namespace engine {

class GameDynamicsWorld : public btDiscreteDynamicsWorld, private btOverlappingPairCallback {
 public:
  GameDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config);

  // The body may be awake at the next step (it was woken or touched since the last one).
  void VisitBody(btRigidBody* body) { named_.push_back(body); }
  // Bodies the last step visited (inspection, tests).
  int visitedCount() const { return static_cast<int>(visit_.size()); }
  // An object's collision flags changed (made static, kinematic or dynamic, or set to push or not):
  // the next step groups the islands afresh.
  void ForgetIslands() { islandsKnown_ = false; }
  // Steps that kept the last step's grouping of islands (inspection, tests).
  long long keptIslands() const { return keptIslands_; }
  // During a step's narrow phase: every object that is awake, once each (null when the step
  // takes Bullet's own passes, and outside the narrow phase).
  const std::vector<btCollisionObject*>* awakeObjects() const { return boxesValid_ ? &boxes_ : nullptr; }
  // With an index of each object's manifolds, picking the manifolds to solve looks only at those of
  // objects not asleep (null: at every manifold, as Bullet does).
  void SetManifoldIndex(const ManifoldIndex* index) { index_ = index; }
  // Steps that picked their manifolds from the index (inspection, tests).
  long long indexedPicks() const { return indexedPicks_; }

  int stepSimulation(btScalar timeStep, int maxSubSteps = 1,
                     btScalar fixedTimeStep = btScalar(1.) / btScalar(60.)) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void updateAabbs() override;
  void synchronizeMotionStates() override;
  void clearForces() override;
  void applyGravity() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
  void updateActivationState(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  // Nothing is set that the listed passes do not reproduce.
  bool Plain() const;
  // The visit list for the next single step: the named, the added and the carried bodies, once
  // each, in the world's object order.
  void GatherVisits();
  void SortUnique(std::vector<btRigidBody*>& bodies);
  // The island a manifold is solved in, as Bullet keys it.
  int IslandOf(const btPersistentManifold* m) const;
  void Solve(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
             btContactSolverInfo& info);
  // Hands one awake island to the solver, in batches as Bullet makes them.
  void SolveIsland(int root, btPersistentManifold** manifolds, int numManifolds, btContactSolverInfo& info);
  // Bullet's look at one manifold when picking those to solve: kinematic wakes, and the pick.
  // Returns the object it woke from sleep, if any.
  const btCollisionObject* Pick(btPersistentManifold* m);
  // Picks from the manifolds of the objects not asleep, in the dispatcher's order, adding those of
  // objects woken on the way; false (nothing done) where the index does not know an object.
  bool PickIndexed(int ruleIslands);
  // Adds the manifolds of a woken object that come after `index` to the candidates not yet looked
  // at (from `next` on); false where the index does not know it.
  bool AddLater(const btCollisionObject* woken, int index, std::size_t next);
  void Forget(btRigidBody* body);
  // The overlapping pair cache tells of every pair it adds or removes: the grouping is stale.
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Bullet's grouping, from scratch: numbers, unions, roots and runs of members.
  void GroupIslands();
  // Last step's grouping again: what the last step changed on the objects is put back.
  void KeepIslands();
#ifndef NDEBUG
  // Every body off the visit list is at rest as described above.
  void CheckUnvisited(btScalar timeStep) const;
#endif

  bool fast_ = false;         // the current step uses the lists
  bool listsValid_ = false;   // awake_ holds the last single step's awake bodies
  bool everyone_ = true;      // the next step visits every body (first step, after a plain step)
  bool addingBody_ = false;
  std::vector<btRigidBody*> named_;     // from the game and added bodies, since the last step
  std::vector<btRigidBody*> carried_;   // awake during the last single step
  std::vector<btRigidBody*> visit_;     // this single step's visits, in object order
  std::vector<btRigidBody*> wasAwake_;  // awake at the prediction, in object order
  std::vector<btRigidBody*> awake_;     // awake at integration, in Bullet's body order
  std::vector<btRigidBody*> solvedAsleep_;  // asleep members of the islands solved this step
  std::vector<btRigidBody*> touched_;   // visit_, awake_ and solvedAsleep_ together, in object order
  std::vector<btRigidBody*> outsiders_; // bodies in the world but not on Bullet's list of bodies it steps
  std::vector<btCollisionObject*> plainObjects_;  // objects that are no bodies
  std::vector<btCollisionObject*> boxes_;
  bool boxesValid_ = false;  // boxes_ holds every awake object of the current step
  // Objects other than bodies Bullet steps that are not asleep, found with boxes_.
  std::vector<btCollisionObject*> unslept_;
  bool unsleptValid_ = false;
  const ManifoldIndex* index_ = nullptr;
  long long indexedPicks_ = 0;
  btAlignedObjectArray<btPersistentManifold*> found_;
  std::vector<btPersistentManifold*> candidates_;
  std::vector<std::pair<int, btRigidBody*>> keyed_;
  std::vector<std::uint64_t> marks_;  // by object index, all clear between sorts

  // Islands: the objects Bullet groups (by island index), their state when grouped and their
  // island; islands as runs of members; the islands that are not all asleep.
  bool islandsFast_ = false;
  bool solvedFast_ = false;   // this step's islands were solved here: integration starts from them
  bool sweeps_ = false;       // some body has a motion threshold for swept tests
  bool islandsKnown_ = false; // the grouping below still holds
  bool hashedPairs_ = false;  // the pair cache is Bullet's hashed one (its array order is known)
  long long keptIslands_ = 0;
  std::vector<int> elements_;   // object index
  std::vector<int> roots_;
  std::vector<int> awakeRoots_;   // roots of the members not asleep when grouped
  std::vector<int> islandBegin_;  // by root: first member in members_
  std::vector<int> members_;      // element indices, grouped by island, ascending within one
  std::vector<int> islands_;
  btAlignedObjectArray<btPersistentManifold*> islandManifolds_;
  btAlignedObjectArray<btCollisionObject*> islandBodies_;
  btAlignedObjectArray<btCollisionObject*> batchBodies_;
  btAlignedObjectArray<btPersistentManifold*> batchManifolds_;
};

}  // namespace engine
