#pragma once
// A Bullet world with nothing of ours, for benches to step next to the game's: the usual world
// set-up, shapes made from our colliders, and static parts asleep from the start as the game
// keeps them (never simulated). TimeNextTo runs a game frame and its bare step side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsInternals.h"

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
  // The damping that gives a body ours `drag` at the fixed step `dt`.
  static btScalar Damping(float drag, float dt) { return engine::physics_internal::DampingFor(drag, dt); }

  // Seconds spent in each side over a run.
  struct Split {
    double ours = 0, bare = 0;
    // "<oursName>", "bullet_ms" (per iteration) and "ratio" (ours over bare).
    void Report(benchmark::State& state, const char* oursName) const;
  };
  // For each iteration of `state`: `ours()` timed as the iteration's time, then `bare()`.
  template <class Ours, class Bare>
  static Split TimeNextTo(benchmark::State& state, Ours&& ours, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    Split split;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      ours();
      const auto t1 = Clock::now();
      bare();
      const auto t2 = Clock::now();
      const double a = std::chrono::duration<double>(t1 - t0).count();
      split.ours += a;
      split.bare += std::chrono::duration<double>(t2 - t1).count();
      state.SetIterationTime(a);
    }
    return split;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
};
