#pragma once
// Bullet's broad phase asks the physics system before it keeps a pair: static against static and
// a body against its own parts never count.
#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsSystem;

class BroadphasePairFilter : public btOverlapFilterCallback {
 public:
  explicit BroadphasePairFilter(const PhysicsSystem* system) : system_(system) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const PhysicsSystem* system_;
};

}  // namespace engine
