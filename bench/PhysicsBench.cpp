// One physics frame of a busy level: 2,000 dynamic trash pieces (small boxes and spheres) in a
// walled room, and a kinematic suction trigger sweeping the room that pulls every piece it
// touches toward its nozzle from OnTriggerStay (and sends a piece that reaches the nozzle back
// into the room, as if consumed and replaced). The same bodies, shapes and pulls also run in a
// bare Bullet world; "ratio" is our frame time over the bare step time. With the argument 1,
// pulled pieces become gravity-free triggers until they are consumed, as sucked trash does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/BareWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kPieces = 2000;
constexpr float kRoom = 36.0f;      // floor side
constexpr float kSpacing = 0.8f;    // grid of pieces
constexpr float kBox = 0.3f;        // box side
constexpr float kBall = 0.15f;      // sphere radius
constexpr float kReach = 6.5f;      // suction radius: about 100 pieces in reach as it sweeps
constexpr float kPull = 100.0f;     // acceleration toward the nozzle
constexpr float kDt = 0.02f;
constexpr float kSweepRadius = 10.0f;
constexpr float kSweepSpeed = 0.2f;  // radians per second

// A grid over the floor, a second layer above the first once it is full.
Vector3 PieceStart(int i) {
  const int perRow = static_cast<int>(kRoom / kSpacing) - 1;
  const int perLayer = perRow * perRow;
  const int k = i % perLayer;
  const float x = -kRoom / 2 + kSpacing * static_cast<float>(k % perRow + 1);
  const float z = -kRoom / 2 + kSpacing * static_cast<float>(k / perRow + 1);
  return Vector3(x, 0.3f + 0.6f * static_cast<float>(i / perLayer), z);
}

Vector3 NozzleAt(double time) {
  const float a = static_cast<float>(time) * kSweepSpeed;
  return Vector3(std::cos(a) * kSweepRadius, 1.0f, std::sin(a) * kSweepRadius);
}

// Where a consumed piece comes back: a random spot over the room.
Vector3 Respawn(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-kRoom / 2 + 1, kRoom / 2 - 1);
  return Vector3(d(rng), 2.0f, d(rng));
}

class BenchSuction : public engine::Behaviour {
  NZ_COMPONENT(BenchSuction, engine::Behaviour)
 public:
  int trashLayer = 0;
  bool triggerWhilePulled = false;
  long long touches = 0;
  std::mt19937 rng{7};

  void OnTriggerStay(engine::Collider& other) override {
    if (other.gameObject().layer() != trashLayer) return;
    engine::Rigidbody* rb = other.attachedRigidbody();
    if (!rb) return;
    ++touches;
    const Vector3 nozzle = transform().position();
    const Vector3 dir = nozzle - rb->position();
    if (dir.sqrMagnitude() < 0.3f * 0.3f) {
      rb->SetPosition(Respawn(rng));
      if (triggerWhilePulled) {
        other.SetIsTrigger(false);
        rb->SetUseGravity(true);
      }
      return;
    }
    if (triggerWhilePulled && !other.isTrigger()) {
      other.SetIsTrigger(true);
      rb->SetUseGravity(false);
    }
    rb->AddForce(dir.normalized() * kPull, engine::ForceMode::Acceleration);
  }
};
NZ_DEFINE_COMPONENT(BenchSuction) {}

void Wall(const Vector3& position, const Vector3& size, const char* layer) {
  engine::SceneObject* o = engine::SceneObject::Create("Wall");
  o->SetLayer(engine::LayerMask::NameToLayer(layer));
  o->transform().SetPosition(position);
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
}

struct OurLevel {
  std::unique_ptr<engine::Engine> engine;
  BenchSuction* suction = nullptr;
  engine::Transform* vacuum = nullptr;
  double time = 0;

  explicit OurLevel(bool triggerWhilePulled) {
    engine::EngineConfig cfg;
    cfg.fixedDt = kDt;
    engine = std::make_unique<engine::Engine>(cfg);
    engine::Log::SetEnabled(false);
    Wall({0, -0.5f, 0}, {kRoom, 1, kRoom}, "Ground");
    Wall({kRoom / 2 + 0.5f, 2, 0}, {1, 4, kRoom}, "Wall");
    Wall({-kRoom / 2 - 0.5f, 2, 0}, {1, 4, kRoom}, "Wall");
    Wall({0, 2, kRoom / 2 + 0.5f}, {kRoom, 4, 1}, "Wall");
    Wall({0, 2, -kRoom / 2 - 0.5f}, {kRoom, 4, 1}, "Wall");
    const int trash = engine::LayerMask::NameToLayer("Trash");
    for (int i = 0; i < kPieces; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("Trash");
      o->SetLayer(trash);
      o->transform().SetPosition(PieceStart(i));
      if (i % 2 == 0)
        o->AddComponent<engine::BoxCollider>()->SetSize({kBox, kBox, kBox});
      else
        o->AddComponent<engine::SphereCollider>()->SetRadius(kBall);
      o->AddComponent<engine::Rigidbody>();
    }
    engine::SceneObject* v = engine::SceneObject::Create("Vacuum");
    v->SetLayer(engine::LayerMask::NameToLayer("Player"));
    v->transform().SetPosition(NozzleAt(0));
    auto* rb = v->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    auto* reach = v->AddComponent<engine::SphereCollider>();
    reach->SetRadius(kReach);
    reach->SetIsTrigger(true);
    suction = v->AddComponent<BenchSuction>();
    suction->trashLayer = trash;
    suction->triggerWhilePulled = triggerWhilePulled;
    vacuum = &v->transform();
  }

  void Frame() {
    time += kDt;
    vacuum->GetComponent<engine::Rigidbody>()->MovePosition(NozzleAt(time));
    engine->Tick();
  }
};

// The same bodies in a world with nothing of ours: pulls found by distance.
struct BareLevel {
  BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world();
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::mt19937 rng{7};
  double time = 0;
  bool triggerWhilePulled;

  explicit BareLevel(bool triggers) : triggerWhilePulled(triggers) {
    AddStatic({0, -0.5f, 0}, {kRoom, 1, kRoom});
    AddStatic({kRoom / 2 + 0.5f, 2, 0}, {1, 4, kRoom});
    AddStatic({-kRoom / 2 - 0.5f, 2, 0}, {1, 4, kRoom});
    AddStatic({0, 2, kRoom / 2 + 0.5f}, {kRoom, 4, 1});
    AddStatic({0, 2, -kRoom / 2 - 0.5f}, {kRoom, 4, 1});
    auto* box = new btBoxShape(btVector3(kBox / 2, kBox / 2, kBox / 2));
    auto* ball = new btSphereShape(kBall);
    shapes.emplace_back(box);
    shapes.emplace_back(ball);
    // Angular drag 0.05 at the fixed step, as our bodies get by default.
    const btScalar angularDamping = BareWorld::Damping(0.05f, kDt);
    for (int i = 0; i < kPieces; ++i) {
      btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(box) : ball;
      btVector3 inertia;
      shape->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      const Vector3 p = PieceStart(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setFriction(0.6f);
      body->setDamping(0.0f, angularDamping);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~BareLevel() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void AddStatic(const Vector3& p, const Vector3& size) {
    bare.AddStatic(bare.Box(size.x, size.y, size.z), btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), 0.6f);
  }

  void Step() {
    time += kDt;
    const Vector3 n = NozzleAt(time);
    const btVector3 nozzle(n.x, n.y, n.z);
    for (auto& b : bodies) {
      const btVector3 d = nozzle - b->getWorldTransform().getOrigin();
      if (d.length2() > kReach * kReach) continue;
      if (d.length2() < 0.3f * 0.3f) {
        const Vector3 r = Respawn(rng);
        b->setWorldTransform(btTransform(b->getWorldTransform().getRotation(), btVector3(r.x, r.y, r.z)));
        b->activate(true);
        if (triggerWhilePulled) {
          b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
          b->setGravity(world.getGravity());
        }
        continue;
      }
      if (triggerWhilePulled && b->hasContactResponse()) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b->setGravity(btVector3(0, 0, 0));
      }
      b->activate(true);
      b->applyCentralForce(d.normalized() * kPull);
    }
    world.stepSimulation(kDt, 0, kDt);
  }
};

void BM_TrashRoomFrame(benchmark::State& state) {
  const bool triggers = state.range(0) != 0;
  OurLevel ours(triggers);
  BareLevel bare(triggers);
  // Let the pieces land and the sweep get going.
  for (int i = 0; i < 100; ++i) {
    ours.Frame();
    bare.Step();
  }
  const long long touchesBefore = ours.suction->touches;
  const BareWorld::Split split = BareWorld::TimeNextTo(state, [&] { ours.Frame(); }, [&] { bare.Step(); });
  split.Report(state, "ours_ms");
  const double n = static_cast<double>(state.iterations());
  state.counters["pulled"] = static_cast<double>(ours.suction->touches - touchesBefore) / n;
  state.counters["pairs"] = engine::PhysicsSystem::Get().pairCount();
}
BENCHMARK(BM_TrashRoomFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
