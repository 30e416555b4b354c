// Headless frames of the largest level (1,500 pieces) with the player sweeping its first room in
// clean mode: the vacuum's trigger catches, pulls and consumes pieces, the level counts them, and
// consumed pieces come back at random spots of the room so the load stays steady. The same bodies
// (floor, walls, pieces, the player's capsule) also run in a bare Bullet world, pulled by distance
// from the same nozzle path; "ratio" is our frame time over the bare step time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "bench/BareWorld.h"
#include "bench/LevelRun.h"
#include "content/Content.h"
#include "content/templates/LevelBuilder.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "field/VacuumUnit.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"

namespace {

using engine::Vector3;

// The engine's fixed step, the sweep clock and the bare Bullet step all use this value. They must
// stay equal, or the ratio would compare different amounts of simulated time.
constexpr float kDt = 0.02f;
// The first room of the largest level, and the circle the player sweeps in it.
constexpr float kRoomX0 = -8.0f, kRoomX1 = 6.0f, kRoomZ0 = 9.0f, kRoomZ1 = 21.0f;
constexpr float kReach = 2.4f;
// An acceleration, not a force: Step scales it by each piece's mass. One 0.02 s step adds about
// 100 * 0.02 = 2 units per second towards the nozzle.
constexpr float kPull = 100.0f;

// Keeps one unit clear of the room's edges, so x falls in -7..5 and z in 10..20, at a height of
// 0.3. Both levels draw from it with their own generator, so respawns in one do not shift the
// sequence of the other.
Vector3 RoomSpot(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(kRoomX0 + 1, kRoomX1 - 1), z(kRoomZ0 + 1, kRoomZ1 - 1);
  return Vector3(x(rng), 0.3f, z(rng));
}

struct OurLevel {
  std::unique_ptr<engine::Engine> engine;
  PlayerController* player = nullptr;
  GameManager* level = nullptr;
  std::mt19937 rng{11};
  double time = 0;

  // The engine is made before any scene object, and the managers before the level and the player.
  // Logging is switched off so that messages do not add to the measured frames.
  OurLevel() {
    engine::EngineConfig cfg;
    cfg.fixedDt = kDt;
    cfg.contentDir = LevelRun::ContentDir();
    engine = std::make_unique<engine::Engine>(cfg);
    engine::Log::SetEnabled(false);
    RegisterContent();
    engine::SceneObject::Create("Managers")->AddComponent<LevelDataManager>();
    engine::SceneObject::Create("Skins")->AddComponent<SkinManager>();
    engine::SceneObject::Create("Player Data")->AddComponent<PlayerDataManager>();
    engine::SceneObject::Create("Pets")->AddComponent<PetManager>();
    engine::SceneObject::Create("Vehicles")->AddComponent<VehicleManager>();
    engine::SceneObject::Create("InputManager")->AddComponent<InputManager>();
    auto layout = LevelBuilder::ReadLayout("Level06");
    // Stays null when the layout cannot be read; Respawn and the consumed counter both check for
    // that.
    level = layout ? LevelBuilder::Build(*layout) : nullptr;

    engine::SceneObject* o = engine::SceneObject::Create("Player");
    o->SetTag("Player");
    o->SetLayer(engine::LayerMask::NameToLayer("Player"));
    o->transform().SetPosition(Vector3(-1, 0.05f, 14));
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    // Half of the 1.6 height, which puts the capsule's lowest point at the object's origin.
    // BareLevel::Step adds the same 0.8 when it places its player body, so the two values must
    // change together.
    capsule->SetCenter(Vector3(0, 0.8f, 0));
    auto* root = engine::SceneObject::Create("PlayerRoot", &o->transform());
    player = o->AddComponent<PlayerController>();
    // Both references are wired by hand before the first Tick. BareLevel also compares against
    // m_Rigidbody to tell the player's body from the pieces.
    player->m_Rigidbody = body;
    player->m_Root = &root->transform();
    engine->Tick();
    player->SetInRoom(true);
  }

  // Where the vacuum's trigger reaches now.
  engine::Bounds Reach() const {
    VacuumUnit* v = player->m_Vacuum.get();
    auto* trigger = v && v->rootDetect ? v->rootDetect->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
    return trigger ? trigger->bounds() : engine::Bounds();
  }
  // Ahead and Nozzle fall back to the player's own transform while there is no vacuum or it has no
  // centerPoint, so the bare world always gets a pose to work with.
  Vector3 Ahead() const {
    VacuumUnit* v = player->m_Vacuum.get();
    return v && v->centerPoint ? v->centerPoint->forward() : player->transform().forward();
  }
  Vector3 Nozzle() const {
    VacuumUnit* v = player->m_Vacuum.get();
    return v && v->centerPoint ? v->centerPoint->position() : player->transform().position();
  }

  // Consumed pieces come back into the room (not timed).
  void Respawn() {
    if (!level || !level->RootTrash) return;
    for (engine::Transform* child : level->RootTrash->children()) {
      engine::SceneObject& piece = child->gameObject();
      // An inactive child is taken as a consumed piece. It is moved before it is activated, so it
      // does not reappear for a moment where it was consumed.
      if (piece.activeSelf()) continue;
      child->SetPosition(RoomSpot(rng));
      piece.SetActive(true);
    }
  }

  void Frame() {
    time += kDt;
    // Sweeping a circle: the stick turns steadily, a full turn every 6 s.
    const float a = static_cast<float>(time) * 1.05f;
    // The stick vector keeps a length of 120 and only its direction turns. At 1.05 radians per
    // second a turn takes 2 * pi / 1.05, about 5.98 s or 299 frames. It is set before Tick so that
    // this frame already uses it.
    player->OnMoveUpdate(engine::Vector2(std::cos(a), std::sin(a)) * 120.0f);
    engine->Tick();
  }
};

// Member order matters: bare is declared first, so the world reference can bind to it and it is
// destroyed after the bodies that were added to its world.
struct BareLevel {
  BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world();
  std::vector<std::unique_ptr<btRigidBody>> pieces;
  std::unique_ptr<btRigidBody> player;
  std::mt19937 rng{11};

  static btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

  // The bodies of our level, one for one.
  explicit BareLevel(const OurLevel& ours) {
    const btScalar angularDamping = BareWorld::Damping(1.0f, kDt);
    const btScalar linearDamping = BareWorld::Damping(0.5f, kDt);
    for (auto* c : engine::FindObjectsOfType<engine::Collider>()) {
      // Triggers get no bare body; the vacuum's trigger is represented by the reach box passed to
      // Step. Each remaining collider makes a body of its own, so the match is one for one as long
      // as a rigidbody carries a single solid collider.
      if (c->isTrigger() || !c->enabled()) continue;
      btCollisionShape* shape = bare.ShapeOf(*c);
      if (!shape) continue;
      engine::Rigidbody* rb = c->attachedRigidbody();
      if (!rb) {
        bare.AddStatic(shape, BareWorld::Pose(c->transform()), 0.6f);
        continue;
      }
      // The player is moved by Step and not by forces, so it gets zero mass, which Bullet treats
      // as immovable, and no inertia is computed for it.
      const bool kinematic = rb == ours.player->m_Rigidbody.get();
      const float mass = kinematic ? 0.0f : rb->mass();
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      // There is no motion state, so Step reads and writes the body's world transform directly.
      // The pose is set before the body is added, so it enters the world in its place.
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      body->setWorldTransform(BareWorld::Pose(c->transform()));
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setFriction(0.6f);
      if (kinematic) {
        // The flag and the activation state are set before addRigidBody, which looks at them when
        // it files the body. Without DISABLE_DEACTIVATION Bullet could put the hand-moved body to
        // sleep.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        player = std::move(body);
      } else {
        body->setDamping(linearDamping, angularDamping);
        // Adding a dynamic body gives it the world's gravity, so SetSucked may override gravity
        // only after this point.
        world.addRigidBody(body.get());
        pieces.push_back(std::move(body));
      }
    }
  }
  ~BareLevel() {
    // Bullet keeps raw pointers to its bodies, so they leave the world before the unique_ptrs
    // delete them.
    for (auto& b : pieces) world.removeRigidBody(b.get());
    if (player) world.removeRigidBody(player.get());
  }

  static void SetSucked(btRigidBody& b, bool sucked, const btVector3& gravity) {
    // The contact flag itself records whether a piece is sucked. A normal piece has contact
    // response, so asking for false returns here and only a real change touches the flags and
    // gravity.
    if (sucked == !b.hasContactResponse()) return;
    if (sucked)
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    else
      b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.setGravity(sucked ? btVector3(0, 0, 0) : gravity);
  }

  // Pieces ahead of the nozzle within reach are pulled as weightless ghosts, as sucked trash is,
  // and come back into the room once they reach it.
  void Step(const Vector3& playerAt, const Vector3& nozzleAt, const Vector3& ahead, const engine::Bounds& reach) {
    if (player) player->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(playerAt + Vector3(0, 0.8f, 0))));
    const btVector3 nozzle = Bt(nozzleAt), forward = Bt(ahead), gravity = world.getGravity();
    for (auto& b : pieces) {
      // Points from the piece to the nozzle, so a piece ahead of the nozzle gives a negative dot
      // product with forward.
      const btVector3 d = nozzle - b->getWorldTransform().getOrigin();
      const btVector3& at = b->getWorldTransform().getOrigin();
      const bool inReach = d.length2() <= kReach * kReach && reach.Contains(Vector3(at.x(), at.y(), at.z()));
      if (!inReach) {
        SetSucked(*b, false, gravity);
        continue;
      }
      // Reached or passed the nozzle: a piece 0.05 straight ahead gives -0.05 and is taken, one
      // 1.0 ahead gives -1.0 and is pulled. Weight and contacts are restored before the move, so
      // it lands in the room as a normal piece.
      if (d.dot(forward) >= -0.1f) {
        SetSucked(*b, false, gravity);
        b->setWorldTransform(btTransform(b->getWorldTransform().getRotation(), Bt(RoomSpot(rng))));
        // Clears the speed gained from the pull, which would otherwise carry the piece away from
        // its new spot.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->activate(true);
        continue;
      }
      SetSucked(*b, true, gravity);
      // A sleeping body is not moved by forces, so it is woken before the pull is applied.
      b->activate(true);
      // Dividing by the inverse mass multiplies by the mass, so light and heavy pieces accelerate
      // alike: mass 2 gets a force of 200. The vector cannot be zero here, since its dot product
      // with forward is below -0.1. Bullet clears forces after the step, so the pull is applied
      // again every frame.
      b->applyCentralForce(d.normalized() * kPull / b->getInvMass());
    }
    // With zero substeps allowed, Bullet makes exactly one step of the given length instead of
    // accumulating time.
    world.stepSimulation(kDt, 0, kDt);
  }
};

void BM_LargestLevelSweep(benchmark::State& state) {
  if (LevelRun::SkipWithoutContent(state)) return;
  OurLevel ours;
  // Copies the bodies found in the running engine, so it must come after OurLevel.
  BareLevel bare(ours);
  // 150 untimed frames are 3 s of play, half a circle, so pieces are already moving when timing
  // starts.
  for (int i = 0; i < 150; ++i) {
    ours.Frame();
    ours.Respawn();
    bare.Step(ours.player->transform().position(), ours.Nozzle(), ours.Ahead(), ours.Reach());
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> oursTimes, bareTimes;
  // Taken after the warm-up, so its pieces are left out of consumed_per_frame.
  const int countedBefore = ours.level ? ours.level->TrashSuckNum : 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours.Frame();
    const auto t1 = Clock::now();
    // Runs after our frame, so the bare world follows the player and nozzle poses that frame
    // produced.
    bare.Step(ours.player->transform().position(), ours.Nozzle(), ours.Ahead(), ours.Reach());
    const auto t2 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count();
    oursTimes.push_back(a);
    bareTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
    // Only our frame is reported as the iteration's time; the bare step shows up in the counters
    // alone.
    state.SetIterationTime(a);
    ours.Respawn();
  }
  // Takes its vector by value because nth_element reorders it. An even count gives the upper of
  // the two middle values: of four, the third smallest. A few slow frames hardly move it.
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double o = median(oursTimes), b = median(bareTimes);
  state.counters["ours_median_ms"] = o * 1e3;
  state.counters["bullet_median_ms"] = b * 1e3;
  state.counters["ratio"] = b > 0 ? o / b : 0.0;
  state.counters["consumed_per_frame"] =
      static_cast<double>((ours.level ? ours.level->TrashSuckNum : 0) - countedBefore) / static_cast<double>(state.iterations());
  state.counters["bodies"] = engine::PhysicsSystem::Get().bodyCount();
}
// The minimum of 3 s counts the manual times, so the whole run takes longer on the clock.
BENCHMARK(BM_LargestLevelSweep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
