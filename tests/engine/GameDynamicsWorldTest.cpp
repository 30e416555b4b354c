// The game's Bullet world against Bullet's own, side by side: the same bodies and the same
// script, compared bit for bit after every step.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/GameDynamicsWorld.h"
#include "engine/physics/ManifoldIndex.h"

namespace {

using engine::GameDynamicsWorld;

constexpr btScalar kDt = btScalar(1) / btScalar(60);

// Reports awake bodies as the game's motion states do; reads the pose back from the body.
class ReportingState : public btMotionState {
 public:
  ReportingState(const btRigidBody** body, std::vector<int>* reports, int index)
      : body_(body), reports_(reports), index_(index) {}
  void getWorldTransform(btTransform& pose) const override { pose = (*body_)->getWorldTransform(); }
  void setWorldTransform(const btTransform&) override { reports_->push_back(index_); }

 private:
  const btRigidBody** body_;
  std::vector<int>* reports_;
  int index_;
};

struct Piece {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<ReportingState> state;
  const btRigidBody* self = nullptr;
};

// Keeps each object's manifolds, as the game's dispatcher does for its world.
class IndexingDispatcher : public btCollisionDispatcher, public engine::ManifoldIndex {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
    of_[a].push_back(m);
    of_[b].push_back(m);
    return m;
  }
  void releaseManifold(btPersistentManifold* m) override {
    std::erase(of_[m->getBody0()], m);
    std::erase(of_[m->getBody1()], m);
    btCollisionDispatcher::releaseManifold(m);
  }
  bool AppendManifolds(const btCollisionObject* o, btAlignedObjectArray<btPersistentManifold*>& out) const override {
    if (auto it = of_.find(o); it != of_.end())
      for (btPersistentManifold* m : it->second) out.push_back(m);
    return true;
  }

 private:
  std::unordered_map<const btCollisionObject*, std::vector<btPersistentManifold*>> of_;
};

// One world with its own Bullet parts and a fixed set of pieces: a floor, a grid of boxes and
// spheres that settle and fall asleep (`pile` of them), and two kinematic paddles.
class Rig {
 public:
  explicit Rig(bool game, int pile = 100) : game_(game) {
    if (game) {
      auto indexing = std::make_unique<IndexingDispatcher>(&config_);
      auto world = std::make_unique<GameDynamicsWorld>(indexing.get(), &broadphase_, &solver_, &config_);
      world->SetManifoldIndex(indexing.get());
      dispatcher_ = std::move(indexing);
      world_ = std::move(world);
    } else {
      dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
      world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
    }
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
    floor_ = std::make_unique<btCollisionObject>();
    floor_->setCollisionShape(&floorShape_);
    floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_->addCollisionObject(floor_.get());
    // Close enough for neighbours to share islands, and for more manifolds than Bullet solves
    // in one batch.
    for (int i = 0; i < pile; ++i) {
      const btVector3 at(-2.5f + 0.56f * float(i % 10), 0.26f + 0.01f * float(i % 3), -2.5f + 0.56f * float(i / 10));
      AddPiece(i % 4 == 3 ? static_cast<btCollisionShape*>(&ball_) : &box_, 1.0f, at);
    }
    // The game's kinematic bodies are added moving and then switched, so Bullet keeps stepping
    // them; the second paddle is made kinematic after being added as static.
    paddle_ = AddPiece(&paddleShape_, 1.0f, btVector3(-4, 0.3f, -0.8f));
    btRigidBody& p = body(paddle_);
    p.setMassProps(0, btVector3(0, 0, 0));
    p.setCollisionFlags((p.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    p.forceActivationState(DISABLE_DEACTIVATION);
    lateKinematic_ = AddPiece(&paddleShape_, 0.0f, btVector3(-4.5f, 0.3f, 0.8f));
    btRigidBody& q = body(lateKinematic_);
    q.setCollisionFlags(q.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    q.forceActivationState(DISABLE_DEACTIVATION);
  }

  ~Rig() {
    for (Piece& p : pieces_)
      if (p.body) world_->removeRigidBody(p.body.get());
    world_->removeCollisionObject(floor_.get());
  }

  int AddPiece(btCollisionShape* shape, btScalar mass, const btVector3& at) {
    const int index = static_cast<int>(pieces_.size());
    pieces_.emplace_back();
    Piece& p = pieces_.back();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 1, 0), 0.05f * float(index % 3)), at);
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.1f;
    info.m_friction = 0.6f;
    p.body = std::make_unique<btRigidBody>(info);
    p.self = p.body.get();
    p.state = std::make_unique<ReportingState>(&p.self, &reports_, index);
    p.body->setMotionState(p.state.get());
    world_->addRigidBody(p.body.get());
    return index;
  }

  void Remove(int index) {
    Piece& p = pieces_[static_cast<std::size_t>(index)];
    world_->removeRigidBody(p.body.get());
    p.body.reset();
  }

  btRigidBody& body(int index) { return *pieces_[static_cast<std::size_t>(index)].body; }
  bool live(int index) const { return pieces_[static_cast<std::size_t>(index)].body != nullptr; }
  int count() const { return static_cast<int>(pieces_.size()); }
  std::vector<int> paddles() const { return {paddle_, lateKinematic_}; }

  // What the game names before a step: what it touched, its kinematic bodies, and what Bullet
  // reported awake after the last step.
  void Name(int index) {
    if (game_ && live(index)) static_cast<GameDynamicsWorld&>(*world_).VisitBody(&body(index));
  }

  void Step() {
    Name(paddle_);
    Name(lateKinematic_);
    for (int i : reports_) Name(i);
    reports_.clear();
    world_->stepSimulation(kDt, 0, kDt);
    std::sort(reports_.begin(), reports_.end());
  }

  const std::vector<int>& reports() const { return reports_; }
  int visited() const { return game_ ? static_cast<const GameDynamicsWorld&>(*world_).visitedCount() : -1; }
  long long keptIslands() const { return game_ ? static_cast<const GameDynamicsWorld&>(*world_).keptIslands() : -1; }
  long long indexedPicks() const { return game_ ? static_cast<const GameDynamicsWorld&>(*world_).indexedPicks() : -1; }
  // Collision flags changed: the game tells its world.
  void FlagsChanged(int index) {
    if (game_) static_cast<GameDynamicsWorld&>(*world_).ForgetIslands();
    Name(index);
  }
  btDiscreteDynamicsWorld& world() { return *world_; }

 private:
  bool game_;
  btDefaultCollisionConfiguration config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btBoxShape floorShape_{btVector3(20, 0.5f, 20)};
  btBoxShape box_{btVector3(0.25f, 0.25f, 0.25f)};
  btSphereShape ball_{0.25f};
  btBoxShape paddleShape_{btVector3(0.2f, 0.3f, 1.5f)};
  std::unique_ptr<btCollisionObject> floor_;
  std::deque<Piece> pieces_;  // motion states point at their piece: it must not move
  std::vector<int> reports_;
  int paddle_ = -1;
  int lateKinematic_ = -1;
};

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int r = 0; r < 3; ++r)
    if (!SameBits(a.getBasis()[r], b.getBasis()[r])) return false;
  return SameBits(a.getOrigin(), b.getOrigin());
}

// Empty when both bodies are in the same state to the bit.
std::string Difference(btRigidBody& a, btRigidBody& b) {
  if (!SameBits(a.getWorldTransform(), b.getWorldTransform())) return "pose";
  if (!SameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform())) return "predicted pose";
  if (!SameBits(a.getLinearVelocity(), b.getLinearVelocity())) return "velocity";
  if (!SameBits(a.getAngularVelocity(), b.getAngularVelocity())) return "angular velocity";
  if (!SameBits(a.getTotalForce(), b.getTotalForce())) return "force";
  if (a.getActivationState() != b.getActivationState()) return "activation state";
  const btScalar ta = a.getDeactivationTime(), tb = b.getDeactivationTime();
  if (std::memcmp(&ta, &tb, sizeof ta) != 0) return "sleep clock";
  if (a.getHitFraction() != b.getHitFraction()) return "hit fraction";
  return {};
}

// Empty when every body of the two worlds is in the same state to the bit and both reported the
// same awake bodies.
std::string Difference(Rig& bullet, Rig& game) {
  if (bullet.reports() != game.reports()) return "awake reports";
  if (bullet.count() != game.count()) return "piece count";
  for (int i = 0; i < bullet.count(); ++i) {
    if (bullet.live(i) != game.live(i)) return "body " + std::to_string(i) + ": live";
    if (!bullet.live(i)) continue;
    const std::string diff = Difference(bullet.body(i), game.body(i));
    if (!diff.empty()) return "body " + std::to_string(i) + ": " + diff;
  }
  return {};
}

// A scripted change made to both worlds before a given step.
struct Poke {
  int step;
  const char* what;
  void (*apply)(Rig& rig);
};

void SetVelocity(Rig& rig, int i, const btVector3& v) {
  rig.body(i).setLinearVelocity(v);
  if (v.length2() > 0) rig.body(i).activate(true);
  rig.Name(i);
}

const Poke kPokes[] = {
    // Bodies fall asleep over the first seconds; then the script wakes them in every way the
    // game does.
    {200, "a sleeping body given a velocity", [](Rig& r) { SetVelocity(r, 7, btVector3(0, 3, 0)); }},
    {210, "a sleeping body given no velocity", [](Rig& r) { SetVelocity(r, 20, btVector3(0, 0, 0)); }},
    {240, "a sleeping body pushed into its neighbours",
     [](Rig& r) {
       r.body(14).activate(true);
       r.body(14).applyCentralImpulse(btVector3(2.5f, 0, 0));
       r.Name(14);
     }},
    {260, "a sleeping body teleported",
     [](Rig& r) {
       btRigidBody& b = r.body(30);
       const btTransform pose(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0.1f, 1.5f, 0.2f));
       b.setWorldTransform(pose);
       b.setInterpolationWorldTransform(pose);
       b.activate(true);
       r.world().updateSingleAabb(&b);
       r.Name(30);
     }},
    {262, "an awake body put to sleep by script",
     [](Rig& r) {
       btRigidBody& b = r.body(30);
       b.setLinearVelocity(btVector3(0, 0, 0));
       b.setAngularVelocity(btVector3(0, 0, 0));
       b.forceActivationState(ISLAND_SLEEPING);
     }},
    {280, "a sleeping body made kinematic",
     [](Rig& r) {
       btRigidBody& b = r.body(44);
       b.setMassProps(0, btVector3(0, 0, 0));
       b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
       b.forceActivationState(DISABLE_DEACTIVATION);
       r.FlagsChanged(44);
     }},
    {290, "a kinematic body moved in place against its neighbours",
     [](Rig& r) {
       btRigidBody& b = r.body(44);
       btTransform t = b.getWorldTransform();
       t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
       b.setWorldTransform(t);
     }},
    {300, "a body removed from the sleeping pile", [](Rig& r) { r.Remove(21); }},
    {320, "a kinematic body made dynamic again",
     [](Rig& r) {
       btRigidBody& b = r.body(44);
       btVector3 inertia(0, 0, 0);
       b.getCollisionShape()->calculateLocalInertia(1.0f, inertia);
       b.setMassProps(1.0f, inertia);
       b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                     btCollisionObject::CF_STATIC_OBJECT));
       b.updateInertiaTensor();
       b.setLinearVelocity(btVector3(0, 0, 0));
       b.setAngularVelocity(btVector3(0, 0, 0));
       b.forceActivationState(ACTIVE_TAG);
       b.activate(true);
       r.FlagsChanged(44);
     }},
    {305, "a body dropped onto the sleeping pile",
     [](Rig& r) {
       static btBoxShape shape(btVector3(0.3f, 0.3f, 0.3f));
       r.AddPiece(&shape, 2.0f, btVector3(0.3f, 2.0f, 0.3f));
     }},
};

TEST(GameDynamicsWorldTest, StepsBitForBitAsBullet) {
  Rig bullet(false), game(true);
  int fewest = game.count();
  int asleep = 0;
  int manifolds = 0;
  for (int step = 0; step < 720; ++step) {
    for (const Poke& p : kPokes) {
      if (p.step != step) continue;
      SCOPED_TRACE(p.what);
      p.apply(bullet);
      p.apply(game);
    }
    // The kinematic paddle sweeps through the pile from the eighth second.
    if (step >= 480) {
      for (Rig* rig : {&bullet, &game}) {
        for (int i : rig->paddles()) {
          btRigidBody& paddle = rig->body(i);
          btTransform t = paddle.getWorldTransform();
          t.setOrigin(t.getOrigin() + btVector3(2.0f * kDt, 0, 0));
          paddle.setWorldTransform(t);
        }
      }
    }
    bullet.Step();
    game.Step();
    ASSERT_EQ(Difference(bullet, game), "") << "at step " << step;
    int sleeping = 0;
    for (int i = 0; i < bullet.count(); ++i)
      if (bullet.live(i) && bullet.body(i).getActivationState() == ISLAND_SLEEPING) ++sleeping;
    asleep = std::max(asleep, sleeping);
    manifolds = std::max(manifolds, game.world().getDispatcher()->getNumManifolds());
    if (step > 0) fewest = std::min(fewest, game.visited());
  }
  // The script ran where it should: the pile fell asleep and the game's world skipped it.
  EXPECT_GE(asleep, 90);
  EXPECT_LE(fewest, 4);
  // Most steps kept their islands: nothing came or went, and no pair began or ended.
  EXPECT_GT(game.keptIslands(), 300);
  // And picked the manifolds to solve from those of the objects not asleep.
  EXPECT_GT(game.indexedPicks(), 700);
  EXPECT_GT(manifolds, btContactSolverInfo().m_minimumSolverBatchSize);
}

// A kinematic body touching a sleeping box without pushing, made to push: it wakes the box in the
// middle of Bullet's walk over the manifolds, and the walk then takes the contact of a second box
// lying on the first, which comes later in the dispatcher's order.
TEST(GameDynamicsWorldTest, KinematicWakeMidWalkTakesTheLaterContacts) {
  Rig bullet(false, 0), game(true, 0);
  static btBoxShape box(btVector3(0.25f, 0.25f, 0.25f));
  int lower = -1, kinematic = -1, upper = -1;
  auto both = [&](auto&& change) {
    change(bullet);
    change(game);
  };
  for (int step = 0; step < 600; ++step) {
    if (step == 0) both([&](Rig& r) { lower = r.AddPiece(&box, 1.0f, btVector3(0, 0.25f, 0)); });
    if (step == 150) {
      both([&](Rig& r) {
        kinematic = r.AddPiece(&box, 1.0f, btVector3(0, 0.3f, 0.49f));
        btRigidBody& b = r.body(kinematic);
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.forceActivationState(DISABLE_DEACTIVATION);
        r.FlagsChanged(kinematic);
      });
    }
    if (step == 160) both([&](Rig& r) { upper = r.AddPiece(&box, 1.0f, btVector3(0, 0.8f, 0)); });
    if (step == 500) {
      // Both boxes asleep, the kinematic contact before theirs.
      for (Rig* r : {&bullet, &game}) {
        ASSERT_EQ(r->body(lower).getActivationState(), ISLAND_SLEEPING);
        ASSERT_EQ(r->body(upper).getActivationState(), ISLAND_SLEEPING);
      }
      both([&](Rig& r) {
        btRigidBody& b = r.body(kinematic);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        r.FlagsChanged(kinematic);
      });
    }
    bullet.Step();
    game.Step();
    ASSERT_EQ(Difference(bullet, game), "") << "at step " << step;
  }
  EXPECT_NE(bullet.body(lower).getActivationState(), ISLAND_SLEEPING);
  EXPECT_GT(game.indexedPicks(), 500);
}

// A kinematic paddle passing just over sleeping boxes begins and ends pairs with each of them:
// none of those pairs can join two islands, so the grouping is kept all along.
TEST(GameDynamicsWorldTest, PairsThatJoinNoIslandsKeepTheGrouping) {
  Rig bullet(false, 0), game(true, 0);
  static btBoxShape box(btVector3(0.25f, 0.25f, 0.25f));
  for (Rig* r : {&bullet, &game})
    for (int i = 0; i < 4; ++i) r->AddPiece(&box, 1.0f, btVector3(1.0f * static_cast<float>(i), 0.25f, 0));
  const int paddle = bullet.paddles()[0];
  for (Rig* r : {&bullet, &game}) {
    // Its underside just clear of the boxes' tops, across their row.
    btTransform t = r->body(paddle).getWorldTransform();
    t.setOrigin(btVector3(-1.5f, 0.84f, 0.7f));
    r->body(paddle).setWorldTransform(t);
  }
  long long keptBefore = 0;
  for (int step = 0; step < 400; ++step) {
    if (step == 200) keptBefore = game.keptIslands();
    if (step >= 200) {
      for (Rig* r : {&bullet, &game}) {
        btTransform t = r->body(paddle).getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(3.0f * kDt, 0, 0));
        r->body(paddle).setWorldTransform(t);
      }
    }
    bullet.Step();
    game.Step();
    ASSERT_EQ(Difference(bullet, game), "") << "at step " << step;
  }
  // The paddle met every box and left the first ones behind.
  EXPECT_GT(bullet.body(paddle).getWorldTransform().getOrigin().x(), 5.0f);
  EXPECT_EQ(game.keptIslands() - keptBefore, 200);
}

}  // namespace
