// Rigid bodies against closed-form motion: force modes, gravity, drag, constraints, kinematic
// switching, teleports, sleep, and degenerate scales; and where Bullet's memory comes from.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds small scenes on a started engine, steps them in fixed 0.02 s ticks and compares positions
// and velocities with values worked out by hand. The engine tests share one fixture: SetUp starts
// the engine, Ball and Floor supply the usual shapes, and Step advances the simulation, so a force
// queued between two steps shows up after the later one. ForceModes runs one body through a table
// of cases. The last test stands apart from the fixture and checks the allocator hooks Bullet gets
// its memory from.
constexpr float kDt = 0.02f;

class PhysicsBodyTest : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(kDt); }

  // A sphere body of radius 0.5 at `position`.
  Rigidbody* Ball(const Vector3& position, float mass = 1.0f, bool gravity = true) {
    SceneObject* o = SceneObject::Create("Ball");
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    // Angular drag is cleared so that spin after one step equals torque over inertia, as the
    // ForceModes table computes it; any drag would shrink it.
    rb->SetAngularDrag(0.0f);
    return rb;
  }
  // A static slab, as it has no Rigidbody: 1 thick and centred at y = -0.5, so its top face lies
  // at y = 0 and a ball of radius 0.5 rests with its centre at 0.5.
  BoxCollider* Floor() {
    SceneObject* o = SceneObject::Create("Floor");
    o->transform().SetPosition({0, -0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({40, 1, 40});
    return box;
  }
};

// One row of the ForceModes table. The torque flag picks both the call and the result read back:
// AddTorque about y with the y spin, or AddForce along x with the x speed. Force on a mass of 2
// gives 10 / 2 * 0.02 = 0.1, while Impulse leaves out the step time and gives 5.
struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  float expected;  // speed (or spin) after one step, from 10 (or 1 for torques) on a mass of 2
};

class ForceModes : public PhysicsBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepMatchesClosedForm) {
  const ForceCase& c = GetParam();
  Rigidbody* rb = Ball({0, 0, 0}, 2.0f, false);
  Step();  // the body exists in the world
  if (c.torque)
    rb->AddTorque(Vector3(0, 1, 0), c.mode);
  else
    rb->AddForce(Vector3(10, 0, 0), c.mode);
  // Nothing acts before the step.
  EXPECT_EQ(rb->velocity(), Vector3::zero);
  Step();
  if (c.torque) {
    EXPECT_NEAR(rb->angularVelocity().y, c.expected, 1e-4f);
    // A pure torque must leave the centre of mass at rest.
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-6f);
  } else {
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(rb->position().x, c.expected * kDt, 1e-5f);  // the new velocity moves it within the step
  }
  // Forces last one step only.
  Step();
  // Had the force stayed queued, the Impulse row would read 10 here instead of 5.
  if (!c.torque) {
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
  }
}

// Sphere inertia 2/5 m r^2 = 0.2 for m = 2, r = 0.5.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2.0f * kDt},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * kDt},
                                           ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                                           ForceCase{"Torque", ForceMode::Force, true, 1.0f / 0.2f * kDt},
                                           ForceCase{"AngularAcceleration", ForceMode::Acceleration, true, kDt},
                                           ForceCase{"AngularImpulse", ForceMode::Impulse, true, 1.0f / 0.2f},
                                           ForceCase{"SpinChange", ForceMode::VelocityChange, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// After 25 steps the speed is 4.905 and the drop 9.81 * 0.0004 * 325 = 1.2753. Moving by the old
// velocity instead of the new one would put 300 in place of 325 and drop only 1.1772, far outside
// the tolerance, so the order of integration is pinned too.
TEST_F(PhysicsBodyTest, FallsAsSemiImplicitEulerUnderGravity) {
  // The closed forms below have 9.81 written in, so the default is checked first; a gravity
  // setting left over from another test would show here.
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Rigidbody* rb = Ball({0, 100, 0});
  const int steps = 25;
  for (int i = 0; i < steps; ++i) Step();
  // v_n = n g dt, y_n = y_0 - g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(rb->velocity().y, -9.81f * kDt * steps, 1e-3f);
  EXPECT_NEAR(rb->transform().position().y, 100.0f - 9.81f * kDt * kDt * steps * (steps + 1) / 2.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, GravityFollowsTheWorldSettingAndTheBodyFlag) {
  Rigidbody* a = Ball({0, 10, 0});
  Rigidbody* b = Ball({5, 10, 0});
  b->SetUseGravity(false);
  // SetGravity replaces the old vector and reaches a body that already exists: ten steps give a an
  // x speed of 2 * 0.02 * 10 = 0.4 and no fall at all.
  Physics::SetGravity({2, 0, 0});
  Step(10);
  EXPECT_NEAR(a->velocity().x, 2 * kDt * 10, 1e-4f);
  EXPECT_NEAR(a->velocity().y, 0.0f, 1e-6f);
  EXPECT_EQ(b->velocity(), Vector3::zero);
  EXPECT_EQ(b->position(), Vector3(5, 10, 0));
}

TEST_F(PhysicsBodyTest, DragDividesVelocityEachStep) {
  Rigidbody* rb = Ball({0, 0, 0}, 1.0f, false);
  rb->SetDrag(2.0f);
  Step();
  // The speed is set after the first step so that exactly three steps of drag act on it: 10 /
  // 1.04^3 = 8.890. Scaling by 1 - 0.04 each step would give 8.847 and fail.
  rb->SetVelocity({10, 0, 0});
  Step(3);
  EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + 2.0f * kDt, 3.0f), 1e-3f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeWorldAxes) {
  Rigidbody* rb = Ball({0, 5, 0});
  // Gravity stays on for this ball, so the frozen y axis has to hold against both the fall and the
  // 50 upward kick, while z remains free and travels 10 * 0.02 * 5 = 1.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  Step();
  rb->AddForce({0, 50, 10}, ForceMode::VelocityChange);
  rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
  Step(5);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-6f);
  EXPECT_NEAR(rb->position().z, 10.0f * kDt * 5, 1e-4f);
  EXPECT_EQ(rb->angularVelocity(), Vector3::zero);
  EXPECT_EQ(rb->rotation(), Quaternion::identity);
}

TEST_F(PhysicsBodyTest, KinematicSwitchStopsAndResumesSimulation) {
  Rigidbody* rb = Ball({0, 10, 0});
  rb->SetIsKinematic(true);
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored on kinematic bodies
  Step(5);
  EXPECT_EQ(rb->position(), Vector3(0, 10, 0));
  // The earlier push must have been dropped, not stored: if it were released now, the speed after
  // four steps would be near 99 instead of -0.785.
  rb->SetIsKinematic(false);
  Step(4);
  EXPECT_NEAR(rb->velocity().y, -9.81f * kDt * 4, 1e-3f);
  rb->SetIsKinematic(true);
  const Vector3 held = rb->position();
  Step(3);
  EXPECT_EQ(rb->position(), held);
}

// Both radii are 0.5, so the gap at the start is 0.2. A move of 0.5 closes it and reaches 0.3 into
// the ball, and the pusher reports the speed of that move, 0.5 / 0.02 = 25, which is what lets the
// contact pass motion on to the ball.
TEST_F(PhysicsBodyTest, KinematicMovePositionTravelsAndPushes) {
  Rigidbody* pusher = Ball({0, 0, 0}, 1.0f, false);
  pusher->SetIsKinematic(true);
  Rigidbody* ball = Ball({1.2f, 0, 0}, 1.0f, false);
  Step();
  pusher->MovePosition({0.5f, 0, 0});
  EXPECT_EQ(pusher->position(), Vector3(0, 0, 0));  // moves during the step
  Step();
  EXPECT_EQ(pusher->position(), Vector3(0.5f, 0, 0));
  EXPECT_NEAR(pusher->velocity().x, 0.5f / kDt, 1e-2f);
  Step(3);
  EXPECT_GT(ball->velocity().x, 1.0f);  // shoved along, not merely nudged apart
}

TEST_F(PhysicsBodyTest, TransformWritesTeleportAndKeepVelocity) {
  Rigidbody* rb = Ball({0, 0, 0}, 1.0f, false);
  Step();
  rb->SetVelocity({1, 0, 0});
  Step();
  // The write replaces x as well as y, so only the next step's travel of 0.02 remains in x; the
  // distance covered before the teleport is gone.
  rb->transform().SetPosition({0, 20, 0});
  Step();
  EXPECT_NEAR(rb->position().y, 20.0f, 1e-5f);
  EXPECT_NEAR(rb->position().x, kDt, 1e-5f);
  EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
  // No step follows: a position written through the body must be readable from the transform at
  // once.
  rb->SetPosition({3, 3, 3});
  EXPECT_EQ(rb->transform().position(), Vector3(3, 3, 3));
}

TEST_F(PhysicsBodyTest, RestingBodyFallsAsleepAndWakesOnForce) {
  // Would never happen if writing the pose back counted as a teleport (teleports wake).
  Floor();
  Rigidbody* rb = Ball({0, 0.5f, 0});
  // The ball starts just touching the floor, and 250 steps give it 5 s of rest in which to fall
  // asleep.
  Step(250);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_FALSE(rb->IsSleeping());
  // One step at about 5 - 0.196 = 4.804 lifts the ball by 0.096 to roughly 0.596, so the limit of
  // 0.55 proves the force was applied and not merely that the body woke.
  EXPECT_GT(rb->position().y, 0.55f);
}

TEST_F(PhysicsBodyTest, SleepFreezesUntilWokenUp) {
  Rigidbody* rb = Ball({0, 10, 0});
  Step();
  rb->Sleep();
  Step(5);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity(), Vector3::zero);
  const float y = rb->position().y;
  // The tolerance leaves room for the single step fallen before Sleep, 0.0039. Falling on through
  // the five later steps would add up to 0.082 and fail.
  EXPECT_NEAR(y, 10.0f, 0.01f);
  rb->WakeUp();
  Step(2);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(rb->position().y, y);
}

TEST_F(PhysicsBodyTest, DynamicBodiesCollideAndRest) {
  Floor();
  Rigidbody* rb = Ball({0, 3, 0});
  // The drop of 2.5 takes about 36 steps; the rest of the 3 s lets the ball settle.
  Step(150);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, ChildCollidersFormOneBody) {
  Floor();
  // A dumbbell: two spheres 2 apart under one body, the pivot between them.
  SceneObject* o = SceneObject::Create("Dumbbell");
  o->transform().SetPosition({0, 3, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  // Rotation is frozen so the dumbbell lands level and its pivot stops at the height of the sphere
  // centres.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  for (float x : {-1.0f, 1.0f}) {
    SceneObject* end = SceneObject::Create("End", &o->transform());
    end->transform().SetLocalPosition({x, 0, 0});
    end->AddComponent<SphereCollider>();
  }
  Step(200);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(o->transform().position().x, 0.0f, 0.05f);
  // The body sits on the parent and the spheres on its children, so a collider has to find its
  // body by looking up the hierarchy.
  EXPECT_EQ(o->GetComponentInChildren<SphereCollider>()->attachedRigidbody(), rb);
  // A collider moved within the body moves with it: lift one end's sphere well above the bar.
  o->transform().GetChild(0)->SetLocalPosition({-1, 5, 0});
  // No step is taken after the child moves, so the ray also proves that queries pick up a changed
  // child pose. The sphere's top is now 5 + 0.5 above the pivot; the old pose would give 0.5.
  EXPECT_TRUE(Physics::Raycast(Vector3(-1, 20, 0), Vector3::down, 100.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-1, 20, 0), Vector3::down, hit, 100.0f));
  EXPECT_NEAR(hit.point.y, o->transform().position().y + 5.5f, 0.05f);
  EXPECT_EQ(hit.rigidbody.get(), rb);
  // With a body involved, the hit names the body's transform and not that of the child holding the
  // sphere.
  EXPECT_EQ(hit.transform.get(), &o->transform());
}

TEST_F(PhysicsBodyTest, AddingAndRemovingABodyMovesItsColliders) {
  SceneObject* o = SceneObject::Create("Crate");
  o->transform().SetPosition({0, 10, 0});
  auto* box = o->AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody>();
  // The existing collider joins the new body immediately, before any step.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Step(5);
  EXPECT_LT(o->transform().position().y, 10.0f);
  Destroy(rb);
  Step();  // gone at the end of that frame
  // The height is read only after the step that completes the deferred destruction, since the body
  // may still fall until then.
  const float y = o->transform().position().y;
  Step(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(o->transform().position().y, y);
  // Losing the body must turn the box back into a static collider, not remove it from the world.
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down, 100.0f));
}

TEST_F(PhysicsBodyTest, BouncinessTakesTheLivelierSurface) {
  Floor();
  Rigidbody* dull = Ball({-3, 2, 0});
  Rigidbody* lively = Ball({3, 2, 0});
  lively->GetComponent<SphereCollider>()->SetMaterial({0.6f, 0.9f});
  float dullPeak = 0, livelyPeak = 0;
  for (int i = 0; i < 70; ++i) {
    Step();
    // The fall of 1.5 lasts about 28 steps, so sampling from step 42 leaves out the starting
    // height of 2, which would otherwise be the peak of both balls.
    if (i > 40) {  // after the first impact
      dullPeak = std::max(dullPeak, dull->position().y);
      livelyPeak = std::max(livelyPeak, lively->position().y);
    }
  }
  EXPECT_LT(dullPeak, 0.55f);
  // Taking the larger bounciness, 0.9, sends the ball back to about 0.5 + 0.81 * 1.5 = 1.7.
  // Averaging it with a floor that has none would reach only about 0.8.
  EXPECT_GT(livelyPeak, 1.0f);
}

TEST_F(PhysicsBodyTest, CopiesCarryTheirSettingsAndOwnBodies) {
  SceneObject* original = SceneObject::Create("Piece");
  auto* box = original->AddComponent<BoxCollider>();
  box->SetSize({2, 1, 1});
  box->SetIsTrigger(true);
  auto* rb = original->AddComponent<Rigidbody>();
  rb->SetMass(3.0f);
  rb->SetUseGravity(false);
  SceneObject* copy = Instantiate(*original, Vector3(10, 0, 0), Quaternion::identity);
  auto* copyBox = copy->GetComponent<BoxCollider>();
  ASSERT_NE(copyBox, nullptr);
  EXPECT_EQ(copyBox->size(), Vector3(2, 1, 1));
  EXPECT_TRUE(copyBox->isTrigger());
  // The copy must be tied to its own body; a link carried over from the original would move the
  // wrong object.
  EXPECT_EQ(copyBox->attachedRigidbody(), copy->GetComponent<Rigidbody>());
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 3.0f);
  EXPECT_EQ(copyBox->bounds().extents, Vector3(1, 0.5f, 0.5f));
  EXPECT_EQ(copyBox->bounds().center, Vector3(10, 0, 0));
  // Gravity was switched off on the original, so a copy that stays put shows the flag came along.
  Step(5);
  EXPECT_EQ(copy->transform().position(), Vector3(10, 0, 0));
}

TEST_F(PhysicsBodyTest, ZeroScaleNeverBreaksTheWorld) {
  Floor();
  SceneObject* o = SceneObject::Create("Flat");
  o->transform().SetPosition({0, 2, 0});
  o->transform().SetLocalScale({0, 0, 0});
  o->AddComponent<BoxCollider>();
  o->AddComponent<CapsuleCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  // An impulse divided by the inertia of a shape with no size could give an infinite or NaN spin,
  // which would then spread into the pose.
  rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
  Step(20);
  o->transform().SetLocalScale({1, 0, 1});
  Step(20);
  o->transform().SetLocalScale({0, 0, 0});
  // The results are ignored: these queries only have to survive a shape scaled to nothing.
  Physics::Raycast(Vector3(0, 10, 0), Vector3::down, 100.0f);
  Physics::OverlapSphere(o->transform().position(), 1.0f);
  Step(20);
  const Vector3 p = o->transform().position();
  EXPECT_TRUE(std::isfinite(p.x));
  EXPECT_TRUE(std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(p.z));
  const Bounds b = o->GetComponent<BoxCollider>()->bounds();
  EXPECT_TRUE(std::isfinite(b.extents.x));
  // Even at zero scale the box reports a small positive extent, so the collider keeps a minimum
  // size.
  EXPECT_TRUE(b.extents.x > 0.0f);
  EXPECT_LE(rb->angularVelocity().magnitude(), rb->maxAngularVelocity() + 1e-3f);
}

TEST_F(PhysicsBodyTest, BoundsFollowShapeScaleAndRotation) {
  SceneObject* o = SceneObject::Create("Shapes");
  o->transform().SetPosition({1, 2, 3});
  // The negative z scale must count by its magnitude, or the extents would come out negative.
  o->transform().SetLocalScale({2, 2, -2});
  o->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  auto* box = o->AddComponent<BoxCollider>();
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetCenter({0, 1, 0});
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  const float d = std::sqrt(2.0f);  // a 2 x 2 square turned 45 degrees spans 2 * sqrt(2)
  EXPECT_EQ(box->bounds().center, Vector3(1, 2, 3));
  EXPECT_EQ(box->bounds().extents, Vector3(d, 1, d));
  // The local centre is scaled before it is added: 2 + 1 * 2 = 4. The turn about y leaves it in
  // place.
  EXPECT_EQ(sphere->bounds().center, Vector3(1, 4, 3));
  EXPECT_EQ(sphere->bounds().extents, Vector3(1, 1, 1));
  // Height 4 with caps of radius 1: a straight part of 2 along the turned x axis.
  const float h = std::sqrt(0.5f);
  // Half the straight part is 1, which contributes cos 45 = 0.707 to both x and z; the cap radius
  // adds 1 on each axis, giving 1.707, 1, 1.707.
  EXPECT_EQ(capsule->bounds().extents, Vector3(1 + h, 1, 1 + h));
  o->SetActive(false);
  // An inactive object has no shape in the world, so its bounds collapse to zero.
  EXPECT_EQ(box->bounds().extents, Vector3::zero);
}

}  // namespace

// Bullet's blocks come straight from the C library's allocator, aligned as asked, with no padding
// of Bullet's own in front (malloc_usable_size only accepts the start of a block).
TEST(BulletAllocatorTest, BlocksAreTheLibraryAllocatorsOwnAlignedAsAsked) {
  // The checks below mean something only when the hooks are in place, so the test stops here
  // otherwise.
  ASSERT_TRUE(BulletAllocator::Installed());
  struct Case {
    std::size_t size;
    int alignment;
  };
  // The cases include a block smaller than its alignment and alignments of 64 and 128, beyond what
  // a plain malloc promises.
  for (const Case& c : {Case{744, 16}, Case{1, 16}, Case{88, 8}, Case{100, 64}, Case{4096, 128}}) {
    void* block = btAlignedAlloc(c.size, c.alignment);
    ASSERT_NE(block, nullptr) << c.size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u) << c.size;
    EXPECT_GE(malloc_usable_size(block), c.size) << c.size;
    // Writing every requested byte before the free gives the allocator a chance to notice a block
    // that is too short.
    std::memset(block, 0xab, c.size);
    btAlignedFree(block);
  }
}
