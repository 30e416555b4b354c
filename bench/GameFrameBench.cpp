// The real headless game frame (scene, interface, dust camera, physics, autoplay driving the
// player) next to a bare Bullet world built from the same level's colliders, with the game's
// sleeping rules (static parts never simulated, bodies sleep under 0.1) and the same physics time
// per frame. "ratio" is game frame time over bare step time; "allocs" counts operator new calls
// per game frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocCounter.h"
#include "bench/BareWorld.h"
#include "bench/LevelRun.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr double kDt = LevelRun::kDt;
constexpr int kWarmupFrames = 1200;  // 20 s: the level is loaded and the player is at work

// The level's colliders in a world with nothing of ours. Static parts are put to sleep as the
// game's are; bodies get the game's sleeping thresholds, drag and friction.
struct BareLevel {
  BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world();
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareLevel() {
    const float dt = static_cast<float>(kDt);
    for (auto* c : engine::FindObjectsOfType<engine::Collider>()) {
      if (c->isTrigger() || !c->enabled()) continue;
      btCollisionShape* shape = bare.ShapeOf(*c);
      if (!shape) continue;
      engine::Rigidbody* rb = c->attachedRigidbody();
      if (!rb) {
        bare.AddStatic(shape, BareWorld::Pose(c->transform()), c->material().friction);
        continue;
      }
      const float mass = rb->isKinematic() ? 0.0f : rb->mass();
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      body->setWorldTransform(BareWorld::Pose(c->transform()));
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setFriction(c->material().friction);
      body->setDamping(BareWorld::Damping(rb->drag(), dt), BareWorld::Damping(rb->angularDrag(), dt));
      if (rb->isKinematic()) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
      } else if (!rb->useGravity()) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      }
      world.addRigidBody(body.get());
      if (!rb->isKinematic() && !rb->useGravity()) body->setGravity(btVector3(0, 0, 0));
      bodies.push_back(std::move(body));
    }
  }
  ~BareLevel() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void Step(int fixedSteps) {
    for (int i = 0; i < fixedSteps; ++i) world.stepSimulation(static_cast<btScalar>(kDt), 0, static_cast<btScalar>(kDt));
  }
};

void BM_GameFrame(benchmark::State& state, int level) {
  if (LevelRun::SkipWithoutContent(state)) return;
  LevelRun game(level, true);
  for (int i = 0; i < kWarmupFrames; ++i) game.engine().Tick();
  BareLevel bare;
  // Let the bare world's pieces settle as the game's have.
  for (int i = 0; i < 120; ++i) bare.Step(1);
  long long allocs = 0;
  double fixedBefore = 0;
  const BareWorld::Split split = BareWorld::TimeNextTo(
      state,
      [&] {
        fixedBefore = game.engine().time().fixedTime;
        const long long allocsBefore = AllocCounter::Count();
        game.engine().Tick();
        allocs += AllocCounter::Count() - allocsBefore;
      },
      [&] { bare.Step(static_cast<int>(std::lround((game.engine().time().fixedTime - fixedBefore) / kDt))); });
  split.Report(state, "game_ms");
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["bodies"] = static_cast<double>(bare.bodies.size());
}

const bool kRegistered = [] {
  // 30 s of play: the autoplay stays in the chosen level, whose bodies the bare world has.
  LevelRun::RegisterLevels("BM_GameFrame", BM_GameFrame, 1800);
  return true;
}();

}  // namespace
