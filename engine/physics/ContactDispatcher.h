#pragma once
// Bullet's narrow phase, told by the physics system which pairs count: a pair that stops counting
// loses its stale points, trigger overlaps are tested afresh every step, and solid contacts
// between two sleeping objects stay as they were.
#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsSystem;

class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration* config, const PhysicsSystem* system);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void ClearPoints(btBroadphasePair& pair);

  const PhysicsSystem* system_;
  btManifoldArray scratch_;
};

}  // namespace engine
