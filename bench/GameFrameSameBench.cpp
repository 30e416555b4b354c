// The real headless game frame (as BM_GameFrame runs it) next to a plain Bullet copy of the
// game's own Bullet world, object for object (compound bodies, triggers, meshes, the player and
// its nozzle) with the game's pair rules in Bullet's terms. Before each frame the copy takes the
// state of the game's objects as the frame starts (never timed), and after it takes the frame's
// steps. It does Bullet's share of the game's frame, so "ratio_same" (game frame over the copy's
// steps) is what the game costs on top of its physics. The copy lives through the warm-up too,
// so that it shares the game world's history (resting contacts, broadphase boxes). It has a case
// of its own: stepping it next to BM_GameFrame's bare worlds would change their times.
//
// Checks that it does the game's Bullet work: "objects", "pairs", "manifolds", "points" and
// "awake" bodies, counted after each frame's last step in the game's world ("_game") and in the
// copy ("_same"); "gap_um", the median distance (micrometres) between the game's awake bodies and
// their copies after the same steps, next to "travel_um", the median distance those bodies moved in
// the game; "_float", the same for bodies with gravity off (pieces being sucked, which the game
// moves itself).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/LevelRun.h"
#include "bench/MirrorWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr double kDt = LevelRun::kDt;

// What the game's pair rules know of each of its Bullet objects, found through the components
// (the body a collider moves with, layers, detectCollisions) and the game's layer table.
struct GameSides {
  std::vector<engine::Ref<engine::Rigidbody>> bodies;     // by physics slot
  std::vector<engine::Ref<engine::Collider>> colliders;   // by physics slot
  std::vector<std::uint32_t> solidLayers, triggerLayers;  // of each body's colliders
  std::uint32_t rows[32] = {};
  int unknown = 0;  // objects whose collider or body was not found: their pair rules would be guesses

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
    bool found = false;
    for (int attempt = 0; attempt < 2 && !found; ++attempt) {
      if (attempt > 0) Index();  // a piece made since the last look
      if (kind == engine::PhysicsSystem::kBody) {
        if (engine::Rigidbody* rb = At(bodies, slot)) {
          const std::size_t i = static_cast<std::size_t>(slot);
          side.body = slot;
          side.detect = rb->detectCollisions();
          side.layers = solidLayers[i] ? solidLayers[i] : triggerLayers[i];
          found = true;
        }
      } else if (engine::Collider* c = At(colliders, slot)) {
        side.layers = engine::physics_internal::LayerBit(c->gameObject().layer());
        engine::Rigidbody* rb = kind == engine::PhysicsSystem::kFollower ? c->attachedRigidbody() : nullptr;
        side.body = rb ? rb->physicsSlot() : -1;
        side.detect = rb ? rb->detectCollisions() : true;
        found = kind == engine::PhysicsSystem::kStatic || (kind == engine::PhysicsSystem::kFollower && rb);
      }
    }
    if (!found) ++unknown;
    side.mask = MaskOf(side.layers);
    return side;
  }
};

int FixedSteps(engine::Engine& e, double fixedBefore) {
  return static_cast<int>(std::lround((e.time().fixedTime - fixedBefore) / kDt));
}

void BM_GameFrameSame(benchmark::State& state, int level) {
  if (LevelRun::SkipWithoutContent(state)) return;
  LevelRun game(level, true);
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Get();
  GameSides sides(physics);
  MirrorWorld same(physics.world(), [&sides](const btCollisionObject& o) { return sides(o); });
  for (int i = 0; i < LevelRun::kWarmupFrames; ++i) {
    const double fixedBefore = game.engine().time().fixedTime;
    same.Follow();
    game.engine().Tick();
    same.Step(FixedSteps(game.engine(), fixedBefore), static_cast<btScalar>(kDt));
  }
  double gameSeconds = 0, sameSeconds = 0;
  MirrorWorld::Counts gameCount, sameCount;  // summed over the frames that stepped
  int counted = 0;
  std::vector<float> gap, travel, floatGap, floatTravel;
  auto add = [](MirrorWorld::Counts& sum, const MirrorWorld::Counts& c) {
    sum.objects += c.objects;
    sum.pairs += c.pairs;
    sum.manifolds += c.manifolds;
    sum.points += c.points;
    sum.awake += c.awake;
  };
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    same.Follow();
    for (const MirrorWorld::Gap& g : same.gaps()) {
      (g.floating ? floatGap : gap).push_back(g.gap);
      (g.floating ? floatTravel : travel).push_back(g.travel);
    }
    const double fixedBefore = game.engine().time().fixedTime;
    const auto t0 = Clock::now();
    game.engine().Tick();
    const auto t1 = Clock::now();
    const int steps = FixedSteps(game.engine(), fixedBefore);
    if (steps > 0) add(gameCount, MirrorWorld::CountOf(physics.world()));
    const auto t2 = Clock::now();
    same.Step(steps, static_cast<btScalar>(kDt));
    const auto t3 = Clock::now();
    if (steps > 0) {
      add(sameCount, MirrorWorld::CountOf(same.world()));
      ++counted;
    }
    const double ours = std::chrono::duration<double>(t1 - t0).count();
    gameSeconds += ours;
    sameSeconds += std::chrono::duration<double>(t3 - t2).count();
    state.SetIterationTime(ours);
  }
  if (sides.unknown > 0 || same.left() > 0) {
    state.SkipWithError("the copy could not stand for every game object (an unknown side or shape)");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / n * 1e3;
  state.counters["bullet_same_ms"] = sameSeconds / n * 1e3;
  state.counters["ratio_same"] = sameSeconds > 0 ? gameSeconds / sameSeconds : 0.0;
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
  auto um = [](std::vector<float>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return static_cast<double>(v[v.size() / 2]) * 1e6;
  };
  state.counters["gap_um"] = um(gap);
  state.counters["travel_um"] = um(travel);
  state.counters["gap_float_um"] = um(floatGap);
  state.counters["travel_float_um"] = um(floatTravel);
}

const bool kRegistered = [] {
  // 30 s of play, as the frame bench.
  LevelRun::RegisterLevels("BM_GameFrameSame", BM_GameFrameSame, 1800);
  return true;
}();

}  // namespace
