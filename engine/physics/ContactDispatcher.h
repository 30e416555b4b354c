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
//
// The convex tests of trigger pairs (a whole pair, or a compound's child against the other side)
// are made TriggerShapeTests, which settle a test from cleared points without running it when
// the shapes' geometry decides it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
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
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                      btPersistentManifold* shared, ebtDispatcherQueryType queryType) override;
  void freeCollisionAlgorithm(void* memory) override;
  // A trigger pair is being tested from cleared points: its convex tests may be settled.
  bool settlingTriggers() const { return settling_ && settle_; }
  // Whether convex tests of trigger pairs are settled where they can be (on unless switched off,
  // for tests comparing the two).
  void SetSettleTriggers(bool settle) { settle_ = settle; }
  // Convex tests settled without running Bullet's test, so far (inspection, tests).
  long long settledTests() const { return settledTests_; }
  void CountSettled() { ++settledTests_; }
  // Room for one TriggerShapeTest, kept apart from Bullet's pool (whose size the world chose).
  void* TakeShapeTestMemory();
  // The one manifold of a convex test (null for none yet, or several).
  btPersistentManifold* SoleManifold(btCollisionAlgorithm& algorithm);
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
  // The pair's test, with its convex tests settled where they can be (true if any was).
  static bool TestTrigger(ContactDispatcher& self, btCollisionAlgorithm& algorithm, const btCollisionObjectWrapper* w0,
                          const btCollisionObjectWrapper* w1, const btDispatcherInfo& info, btManifoldResult* result);
  bool settling_ = false;
  bool settle_ = true;
  long long settledTests_ = 0;
  btManifoldArray sole_;
  struct alignas(16) ShapeTestRoom {
    unsigned char bytes[64];
  };
  static constexpr std::size_t kRoomsPerBlock = 64;
  std::vector<std::unique_ptr<ShapeTestRoom[]>> rooms_;
  std::vector<void*> freeRooms_;
  std::vector<std::uint8_t> stirred_;  // by object id: awake or marked in the current step
  std::vector<int> stirredIds_;
};

}  // namespace engine
