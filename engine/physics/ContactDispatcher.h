#pragma once
// Bullet's narrow phase, told by the physics system which pairs count: a pair that stops counting
// loses its stale points, trigger overlaps are tested afresh (from cleared points) in every step in
// which either side may have moved or changed, and solid contacts between two sleeping objects
// stay as they were. Whatever changes a pair's points otherwise (a manifold made, released or
// emptied) marks both objects restless for the next collection. Made and released manifolds are
// told to the system, which keeps each object's list of them.
#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsSystem;

class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration* config, PhysicsSystem* system);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  // Trigger pair tests found standing at the poses of their last test, so not run again.
  long long keptTests() const { return keptTests_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void ClearPoints(btBroadphasePair& pair);
  // Leaves a trigger pair's points as its last test found them.
  void KeepPoints(btBroadphasePair& pair, const btDispatcherInfo& info);

  PhysicsSystem* system_;
  btManifoldArray scratch_;
  long long keptTests_ = 0;
};

}  // namespace engine
