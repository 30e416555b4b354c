#pragma once
// A Bullet world with nothing of ours, for benches to step next to the game's: the usual world
// set-up, shapes made from our colliders, and static parts asleep from the start as the game
// keeps them (never simulated).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class BareWorld {
 public:
  BareWorld();
  ~BareWorld();
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return world_; }
  // The collider's shape at its object's scale, owned here; null for kinds a bench does not use.
  btCollisionShape* ShapeOf(const engine::Collider& collider);
  // A box shape of the given full size, owned here.
  btCollisionShape* Box(float x, float y, float z);
  // A static part, owned here.
  void AddStatic(btCollisionShape* shape, const btTransform& pose, float friction);

  static btTransform Pose(const engine::Transform& t);

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
};
