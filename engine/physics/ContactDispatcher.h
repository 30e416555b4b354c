#pragma once
// Bullet's narrow phase, told by the physics system which pairs count: a pair that stops counting
// loses its stale points, trigger overlaps are tested afresh (from cleared points) in every step in
// which either side may have moved or changed, and solid contacts between two sleeping objects
// stay as they were. Whatever changes a pair's points otherwise (a manifold made, released or
// emptied) marks both objects restless for the next collection. Made and released manifolds are
// told to the system, which keeps each object's list of them.
//
// Each pair remembers what it was classified as (until some pair may have changed kind) and
// which of our objects it joins. In a step whose awake objects the world lists, a pair of two
// objects neither awake nor marked since the last collection, whose test would leave it as it
// stands, is passed over without reaching into either object.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class GameDynamicsWorld;
class PhysicsSystem;

class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration* config, PhysicsSystem* system);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  // The world whose awake objects a step's narrow phase may rely on.
  void SetWorld(const GameDynamicsWorld* world) { world_ = world; }
  // Pairs passed over as standing, so far (inspection, tests).
  long long standingPairs() const { return standingPairs_; }
  // Trigger pair tests found standing at the poses of their last test, so not run again.
  long long keptTests() const { return keptTests_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void ClearPoints(btBroadphasePair& pair);
  // Leaves a trigger pair's points as its last test found them.
  void KeepPoints(btBroadphasePair& pair, const btDispatcherInfo& info);
  // Stores the pair's kind and objects in the pair itself.
  static void Remember(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1, int kind);
  // The pair's test would change nothing: neither object is awake or marked, and its kind and
  // points are such that the near callback returns at once.
  bool Standing(const btBroadphasePair& pair) const;

  PhysicsSystem* system_;
  const GameDynamicsWorld* world_ = nullptr;
  btManifoldArray scratch_;
  long long keptTests_ = 0;
  long long standingPairs_ = 0;
  std::vector<std::uint8_t> stirred_;  // by object id: awake or marked in the current step
  std::vector<int> stirredIds_;
};

}  // namespace engine
