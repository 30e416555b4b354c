// The real headless game frame (scene, interface, dust camera, physics, autoplay driving the
// player) next to three bare Bullet worlds, each stepped for the same physics time per frame:
// - "ratio": game frame time over a world built from the level's colliders (one body per collider,
//   no triggers, no mesh colliders) with the game's sleeping rules, left to itself: its pieces
//   settle and sleep while the game's player pushes and sucks pieces about;
// - "ratio_busy": over a second world of the same make that, before each frame's steps, takes each
//   game piece's pose, velocities and sleep (and drops the pieces the game removed);
// - "ratio_same": over a plain Bullet copy of the game's own Bullet world, object for object
//   (compound bodies, triggers, meshes, the player and its nozzle) with the game's pair rules in
//   Bullet's terms, which takes the state of the game's objects as each frame starts and then
//   takes the frame's steps. It does Bullet's share of the game's frame, so this ratio is what
//   the game costs on top of its physics. It lives through the warm-up too, to share its history.
// Copying state in is never timed. "objects", "pairs", "manifolds", "points" and "awake" bodies
// are counted after each frame's last step in the game's world ("_game") and in the copy
// ("_same"). "gap_mm" is the median distance between the game's awake bodies and their copies
// after the same steps, next to "travel_mm", the median distance those bodies moved in the game;
// "_float" are the same for bodies with gravity off (pieces being sucked, which the game moves
// itself). "allocs" counts operator new calls per game frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocCounter.h"
#include "bench/BareWorld.h"
#include "bench/LevelRun.h"
#include "bench/MirrorWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr double kDt = LevelRun::kDt;
constexpr int kWarmupFrames = 1200;  // 20 s: the level is loaded and the player is at work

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

// What the game's pair rules know of each of its Bullet objects, found through the components
// (the body a collider moves with, layers, detectCollisions) and the game's layer table.
struct GameSides {
  std::vector<engine::Ref<engine::Rigidbody>> bodies;     // by physics slot
  std::vector<engine::Ref<engine::Collider>> colliders;   // by physics slot
  std::vector<std::uint32_t> solidLayers, triggerLayers;  // of each body's colliders
  std::uint32_t rows[32] = {};

  explicit GameSides(const engine::PhysicsSystem& physics) {
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b)
        if (!physics.GetIgnoreLayerCollision(a, b)) rows[a] |= 1u << b;
    Index();
  }

  void Index() {
    bodies.clear();
    colliders.clear();
    solidLayers.clear();
    triggerLayers.clear();
    auto put = [](auto& list, int slot, auto value) {
      if (slot < 0) return;
      if (list.size() <= static_cast<std::size_t>(slot)) list.resize(static_cast<std::size_t>(slot) + 1);
      list[static_cast<std::size_t>(slot)] = value;
    };
    for (auto* rb : engine::FindObjectsOfType<engine::Rigidbody>()) put(bodies, rb->physicsSlot(), engine::Ref<engine::Rigidbody>(rb));
    solidLayers.assign(bodies.size(), 0);
    triggerLayers.assign(bodies.size(), 0);
    for (auto* c : engine::FindObjectsOfType<engine::Collider>()) {
      put(colliders, c->physicsSlot(), engine::Ref<engine::Collider>(c));
      engine::Rigidbody* rb = c->physicsSlot() >= 0 ? c->attachedRigidbody() : nullptr;
      if (!rb || rb->physicsSlot() < 0 || static_cast<std::size_t>(rb->physicsSlot()) >= bodies.size()) continue;
      auto& layers = c->isTrigger() ? triggerLayers : solidLayers;
      layers[static_cast<std::size_t>(rb->physicsSlot())] |= engine::physics_internal::LayerBit(c->gameObject().layer());
    }
  }

  template <class T>
  static T* At(const std::vector<engine::Ref<T>>& list, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    T* t = list[static_cast<std::size_t>(slot)].get();
    return t && t->physicsSlot() == slot ? t : nullptr;
  }

  std::uint32_t MaskOf(std::uint32_t layers) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < 32; ++i)
      if (layers & (1u << i)) mask |= rows[i];
    return mask;
  }

  MirrorWorld::Side operator()(const btCollisionObject& o) {
    const int slot = o.getUserIndex2();
    const int kind = engine::PhysicsSystem::KindOf(&o);
    MirrorWorld::Side side;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (kind == engine::PhysicsSystem::kBody) {
        if (engine::Rigidbody* rb = At(bodies, slot)) {
          const std::size_t i = static_cast<std::size_t>(slot);
          side.body = slot;
          side.detect = rb->detectCollisions();
          side.layers = solidLayers[i] ? solidLayers[i] : triggerLayers[i];
          break;
        }
      } else if (engine::Collider* c = At(colliders, slot)) {
        side.layers = engine::physics_internal::LayerBit(c->gameObject().layer());
        if (kind == engine::PhysicsSystem::kFollower) {
          engine::Rigidbody* rb = c->attachedRigidbody();
          side.body = rb ? rb->physicsSlot() : -1;
          side.detect = rb ? rb->detectCollisions() : true;
        }
        break;
      }
      Index();  // a piece made since the last look
    }
    side.mask = MaskOf(side.layers);
    return side;
  }
};

void BM_GameFrame(benchmark::State& state, int level) {
  if (LevelRun::SkipWithoutContent(state)) return;
  LevelRun game(level, true);
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  GameSides sides(physics);
  // The copy lives through the same frames from the start, so its contacts and broadphase have
  // the game's history (pieces that settled and sleep on their contacts, boxes grown by motion).
  MirrorWorld same(physics.world(), [&sides](const btCollisionObject& o) { return sides(o); });
  for (int i = 0; i < kWarmupFrames; ++i) {
    const double fixedBefore = game.engine().time().fixedTime;
    same.Follow();
    game.engine().Tick();
    same.Step(static_cast<int>(std::lround((game.engine().time().fixedTime - fixedBefore) / kDt)), static_cast<btScalar>(kDt));
  }
  BareLevel idle;
  // Let the idle world's pieces settle as the game's have.
  for (int i = 0; i < 120; ++i) idle.Step(1);
  BareLevel busy;
  long long allocs = 0;
  BareWorld::Split split, busySplit, sameSplit;
  MirrorWorld::Counts gameCount, sameCount;  // summed over the frames that stepped
  int counted = 0;
  std::vector<float> gap, travel, floatGap, floatTravel;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  auto add = [](MirrorWorld::Counts& sum, const MirrorWorld::Counts& c) {
    sum.objects += c.objects;
    sum.pairs += c.pairs;
    sum.manifolds += c.manifolds;
    sum.points += c.points;
    sum.awake += c.awake;
  };
  for (auto _ : state) {
    // The copy starts from where the game's frame starts, and takes the same steps.
    same.Follow();
    for (const MirrorWorld::Gap& g : same.gaps()) {
      (g.floating ? floatGap : gap).push_back(g.gap);
      (g.floating ? floatTravel : travel).push_back(g.travel);
    }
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
    if (steps > 0) add(gameCount, MirrorWorld::CountOf(physics.world()));
    const auto t6 = Clock::now();
    same.Step(steps, static_cast<btScalar>(kDt));
    const auto t7 = Clock::now();
    if (steps > 0) {
      add(sameCount, MirrorWorld::CountOf(same.world()));
      ++counted;
    }
    const double ours = seconds(t0, t1);
    split.ours += ours;
    busySplit.ours += ours;
    sameSplit.ours += ours;
    split.bare += seconds(t2, t3);
    busySplit.bare += seconds(t4, t5);
    sameSplit.bare += seconds(t6, t7);
    state.SetIterationTime(ours);
  }
  split.Report(state, "game_ms");
  const double n = static_cast<double>(state.iterations());
  state.counters["bullet_busy_ms"] = busySplit.bare / n * 1e3;
  state.counters["ratio_busy"] = busySplit.bare > 0 ? busySplit.ours / busySplit.bare : 0.0;
  state.counters["bullet_same_ms"] = sameSplit.bare / n * 1e3;
  state.counters["ratio_same"] = sameSplit.bare > 0 ? sameSplit.ours / sameSplit.bare : 0.0;
  const double frames = counted > 0 ? counted : 1;
  auto report = [&](const char* name, int gameSum, int sameSum) {
    state.counters[std::string(name) + "_game"] = gameSum / frames;
    state.counters[std::string(name) + "_same"] = sameSum / frames;
  };
  report("objects", gameCount.objects, sameCount.objects);
  report("pairs", gameCount.pairs, sameCount.pairs);
  report("manifolds", gameCount.manifolds, sameCount.manifolds);
  report("points", gameCount.points, sameCount.points);
  report("awake", gameCount.awake, sameCount.awake);
  // Medians: a few pieces wedged in others jump about alike in both worlds, but not in step.
  auto mm = [](std::vector<float>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return static_cast<double>(v[v.size() / 2]) * 1e3;
  };
  state.counters["gap_mm"] = mm(gap);
  state.counters["travel_mm"] = mm(travel);
  state.counters["gap_float_mm"] = mm(floatGap);
  state.counters["travel_float_mm"] = mm(floatTravel);
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["bodies"] = static_cast<double>(idle.bodies.size());
}

const bool kRegistered = [] {
  // 30 s of play: the autoplay stays in the chosen level, whose bodies the bare worlds have.
  LevelRun::RegisterLevels("BM_GameFrame", BM_GameFrame, 1800);
  return true;
}();

}  // namespace
