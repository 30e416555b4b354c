// The real headless game frame (scene, interface, dust camera, physics, autoplay driving the
// player) next to bare Bullet worlds built from the same level's colliders, with the game's
// sleeping rules (static parts never simulated, bodies sleep under 0.1) and the same physics time
// per frame. "ratio" is game frame time over the step time of a bare world left to itself (its
// pieces settle and sleep while the game's player pushes and sucks pieces about); "ratio_busy"
// is over a second bare world that, before each frame's steps, takes each game piece's pose,
// velocities and sleep (and drops the pieces the game removed), so Bullet does the contact and
// solver work of the game's own motion with nothing of ours on top. "allocs" counts operator new
// calls per game frame. These worlds are not the game's own: one body per solid box, sphere or
// capsule collider (the game makes one per Rigidbody, a compound for several colliders), no
// triggers, no mesh colliders, and the idle world's player stands still. They are kept as they
// are so that their figures stay comparable from run to run; BM_GameFrameSame times the same frame
// against a copy of the game's own Bullet world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocCounter.h"
#include "bench/BareWorld.h"
#include "bench/LevelRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr double kDt = LevelRun::kDt;

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

// The level's colliders in a world with nothing of ours. Static parts are put to sleep as the
// game's are; bodies get the game's sleeping thresholds, drag and friction.
struct BareLevel {
  // A bare body and the game piece it stands for.
  struct Piece {
    btRigidBody* body;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rb;
    bool gone = false;
  };

  BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world();
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<Piece> pieces;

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
      pieces.push_back({body.get(), engine::Ref<engine::Collider>(c), engine::Ref<engine::Rigidbody>(rb)});
      bodies.push_back(std::move(body));
    }
  }
  ~BareLevel() {
    for (const Piece& p : pieces)
      if (!p.gone) world.removeRigidBody(p.body);
  }

  void Step(int fixedSteps) {
    for (int i = 0; i < fixedSteps; ++i) world.stepSimulation(static_cast<btScalar>(kDt), 0, static_cast<btScalar>(kDt));
  }

  // Each bare body takes its game piece's state as it is now.
  void Follow() {
    for (Piece& p : pieces) {
      if (p.gone) continue;
      engine::Collider* c = p.collider.get();
      engine::Rigidbody* rb = p.rb.get();
      if (!c || !rb || !c->isActiveAndEnabled() || !rb->isActiveAndEnabled()) {
        world.removeRigidBody(p.body);
        p.gone = true;
        continue;
      }
      const btTransform pose = BareWorld::Pose(c->transform());
      btRigidBody& b = *p.body;
      if (rb->isKinematic()) {
        // Bullet derives the velocity of the move, as it does for the game's kinematic bodies.
        b.setWorldTransform(pose);
        continue;
      }
      b.setWorldTransform(pose);
      b.setInterpolationWorldTransform(pose);
      if (rb->IsSleeping()) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(ISLAND_SLEEPING);
        world.updateSingleAabb(&b);
      } else {
        b.setLinearVelocity(Bt(rb->velocity()));
        b.setAngularVelocity(Bt(rb->angularVelocity()));
        b.activate(true);
      }
    }
  }
};

void BM_GameFrame(benchmark::State& state, int level) {
  if (LevelRun::SkipWithoutContent(state)) return;
  LevelRun game(level, true);
  for (int i = 0; i < LevelRun::kWarmupFrames; ++i) game.engine().Tick();
  BareLevel idle;
  // Let the idle world's pieces settle as the game's have.
  for (int i = 0; i < 120; ++i) idle.Step(1);
  BareLevel busy;
  long long allocs = 0;
  BareWorld::Split split, busySplit;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  for (auto _ : state) {
    const double fixedBefore = game.engine().time().fixedTime;
    const long long allocsBefore = AllocCounter::Count();
    const auto t0 = Clock::now();
    game.engine().Tick();
    const auto t1 = Clock::now();
    allocs += AllocCounter::Count() - allocsBefore;
    const int steps = static_cast<int>(std::lround((game.engine().time().fixedTime - fixedBefore) / kDt));
    const auto t2 = Clock::now();
    idle.Step(steps);
    const auto t3 = Clock::now();
    busy.Follow();
    const auto t4 = Clock::now();
    busy.Step(steps);
    const auto t5 = Clock::now();
    const double ours = seconds(t0, t1);
    split.ours += ours;
    busySplit.ours += ours;
    split.bare += seconds(t2, t3);
    busySplit.bare += seconds(t4, t5);
    state.SetIterationTime(ours);
  }
  split.Report(state, "game_ms");
  const double n = static_cast<double>(state.iterations());
  state.counters["bullet_busy_ms"] = busySplit.bare / n * 1e3;
  state.counters["ratio_busy"] = busySplit.bare > 0 ? busySplit.ours / busySplit.bare : 0.0;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["bodies"] = static_cast<double>(idle.bodies.size());
}

const bool kRegistered = [] {
  // 30 s of play: the autoplay stays in the chosen level, whose bodies the bare worlds have.
  LevelRun::RegisterLevels("BM_GameFrame", BM_GameFrame, 1800);
  return true;
}();

}  // namespace
