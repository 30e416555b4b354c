// Scalar maths, vectors and the shared random generator.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "support/VectorExpect.h"

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using nztest::VectorsNear;

namespace {

// Checks scalar helpers, vector operations and the seeded random generator, chiefly at their
// limits: ties, wrapped angles, zero lengths, empty ranges and int overflow. Smoothing functions
// are stepped through many frames with their velocity carried along, so the path is checked as
// well as the end point. The generator is shared static state, so each random test seeds it or
// sets its state before drawing. Exact comparisons are used where landing exactly on a value is
// the rule, and tolerances elsewhere.
constexpr float kHalfSqrt2 = 0.70710678f;

}  // namespace

TEST(Mathf, RoundsHalfToEven) {
  struct Case {
    float value;
    float rounded;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value 0.49999997 catches
  // rounding done by adding 0.5 and flooring, since that float sum becomes 1. From 2^23 = 8388608
  // up floats have no fraction, so 8388609 must come back unchanged.
  const Case cases[] = {
      {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},          {3.5f, 4.0f},       {-0.5f, -0.0f},
      {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f},   {2.5000002f, 3.0f}, {-0.4f, -0.0f},
      {1.2f, 1.0f},   {-1.7f, -2.0f}, {8388609.0f, 8388609.0f}, {1e10f, 1e10f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    float r = Mathf::Round(c.value);
    EXPECT_EQ(r, c.rounded);
    // -0.0f == 0.0f is true, so the comparison above cannot see a lost minus sign.
    EXPECT_EQ(std::signbit(r), std::signbit(c.rounded));
    // Leaves out 1e10, because casting a float beyond the int range is undefined in C++.
    if (std::fabs(c.value) < 1e9f) {
      EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded));
    }
  }
  // The int conversions saturate instead of overflowing.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
  // NaN has no order, so it passes through plain min and max comparisons unpredictably; it has a
  // result of its own, 0.
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

// Results lie in (-180, 180]. A half turn is equally short both ways, and it is reported as +180
// whether the target is 180, -180 or 540.
TEST(Mathf, AnglesTakeTheShortWayRound) {
  struct Case {
    float current, target, delta;
  };
  // From -190 to 190 the raw difference is 380, one full turn plus 20. From 0 to 181 it is shorter
  // to go back by 179.
  const Case cases[] = {
      {0, 90, 90},   {0, 270, -90}, {0, 180, 180},  {180, 0, 180}, {0, -180, 180},   {10, 350, -20},
      {350, 10, 20}, {0, 540, 180}, {720, 1, 1},    {-190, 190, 20}, {0, 181, -179}, {0, 179.5f, 179.5f},
      {45, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    float d = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.delta, 1e-4f);
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }

  // Stepping and blending angles wrap the same way and land exactly on the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // Only 20 degrees remain, so a step of 30 returns the target as given, 10 and not 370. The
  // partial step above stays in the current angle's own range.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
  // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2), 90);
}

TEST(Mathf, MoveTowardsStepsAndLandsExactly) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // A negative step moves away from the target, so {0, 10, -2} gives -2.
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 1, 1, 1}, {0, 10, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }

  const Vector3 target{3, 4, 0};
  // The distance is 5, so a step of 2 covers 2/5 of {3, 4, 0}.
  EXPECT_TRUE(VectorsNear(Vector3::MoveTowards(Vector3::zero, target, 2), {1.2f, 1.6f, 0}));
  // Compares one raw component because Vector3 equality accepts small differences and would hide a
  // near miss.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 5).x, 3.0f);  // exactly on target, not beside it
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 50).y, 4.0f);
  // The distance is 0 here, so the direction must not be found by dividing by it.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
}

// At each frame the value must not pass the target, move backwards or exceed the speed limit.
// After 600 frames both the position and the velocity must have settled.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    float from, to, smoothTime, maxSpeed, dt, startVelocity;
  };
  const Case cases[] = {
      {0, 10, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 0},
      {10, -5, 0.5f, Mathf::Infinity, 0.02f, 0},
      {0, 10, 0.3f, 4.0f, 1.0f / 60.0f, 0},  // speed-capped
      {0, 1, 0.1f, Mathf::Infinity, 0.5f, 0},  // a step longer than the spring
      {3, 3, 0.2f, Mathf::Infinity, 1.0f / 60.0f, 0},
      {-2, -1, 0.0f, Mathf::Infinity, 1.0f / 30.0f, 0},  // zero smooth time is clamped, not a division by 0
      {0, 1, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 80},  // arriving fast: stops on the target
      {5, 4, 0.3f, Mathf::Infinity, 1.0f / 60.0f, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime << " max "
                                    << c.maxSpeed << " dt " << c.dt);
    float pos = c.from;
    float vel = c.startVelocity;
    // Multiplying by this sign lets the same checks serve rising and falling motion. When from
    // equals to it is 1, and the value must then stay where it is.
    float dir = c.to >= c.from ? 1.0f : -1.0f;
    for (int step = 0; step < 600; ++step) {
      // The velocity is read and updated by the call, so the same variable has to be passed on
      // each step. Resetting it would restart the motion every frame.
      float next = Mathf::SmoothDamp(pos, c.to, vel, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_TRUE(std::isfinite(next));
      ASSERT_GE((c.to - next) * dir, 0.0f) << "overshot at step " << step;
      ASSERT_GE((next - pos) * dir, 0.0f) << "moved back at step " << step;
      // With no cap the limit is infinite and this passes. With a cap of 4 a frame may move about
      // 0.067, so covering 10 units takes at least 150 of the 600 steps. The 1.0001 factor leaves
      // room for rounding.
      ASSERT_LE(std::fabs(next - pos), c.maxSpeed * c.dt * 1.0001f) << "too fast at step " << step;
      pos = next;
    }
    EXPECT_NEAR(pos, c.to, 1e-4f);
    EXPECT_NEAR(vel, 0.0f, 1e-3f);
  }

  // Angles head for the nearest equivalent of the target.
  float vel = 0.0f;
  float a = 350.0f;
  for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10.0f, vel, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  // From 350 the nearest equivalent of 10 is 370. The angle is left unwrapped, so callers must not
  // expect a result below 360.
  EXPECT_NEAR(a, 370.0f, 1e-3f);

  // Vector versions: move along the straight line and stop at the target.
  Vector3 p3{0, 0, 0}, v3;
  const Vector3 t3{3, 4, 12};
  for (int i = 0; i < 600; ++i) {
    p3 = Vector3::SmoothDamp(p3, t3, v3, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    // The start is the origin, so a cross product of zero with the target means the point is still
    // on the straight line to it.
    ASSERT_NEAR(Vector3::Cross(p3, t3).magnitude(), 0.0f, 1e-3f);
    ASSERT_LE(p3.magnitude(), t3.magnitude() + 1e-5f);
  }
  EXPECT_TRUE(VectorsNear(p3, t3, 1e-4f));
  p3 = Vector3::zero;
  v3 = {100, 0, 0};
  // At speed 100 one undamped frame would cover about 1.67 units, past the target 1 unit away. The
  // result must stop exactly at 1.
  EXPECT_EQ(Vector3::SmoothDamp(p3, Vector3::right, v3, 0.3f, Mathf::Infinity, 1.0f / 60.0f).x, 1.0f);
  // Leftover velocity would carry the value off the target on the next call, so it must be cleared
  // on arrival.
  EXPECT_EQ(v3, Vector3::zero);
  Vector2 p2{5, 5}, v2;
  for (int i = 0; i < 5; ++i) p2 = Vector2::SmoothDamp(p2, {6, 4}, v2, 0.1f, Mathf::Infinity, 1.0f);
  EXPECT_EQ(p2, Vector2(6, 4));
  EXPECT_EQ(v2, Vector2::zero);
}

TEST(Mathf, ScalarEdgeCases) {
  EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
  // An empty range would mean dividing by zero; the defined answer is 0.
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, 15), 1.0f);
  // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
  // The pattern repeats after twice the length, here 4. An input of 3 is on the way down at 4 - 3
  // = 1, and 5 is on the way up again at 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp01(-3.0f), 0.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 4));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  // The tolerance grows with the values: 0.5 is close at a million, yet 1e-5 is too much at 1.
  // Near zero only a few multiples of Epsilon pass, so 1e-40 still counts as different.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  // The curve t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);  // empty list
  EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
  const std::vector<int> ints{4, -2, 9};
  EXPECT_EQ(Mathf::Min(std::span<const int>(ints)), -2);

  struct Pow2 {
    int value, next, closest;
    bool isPow2;
  };
  // 5 is 1 away from 4 and 3 away from 8, so 4 is closest; 6 is a tie and goes up. 1 << 30 is the
  // largest power of two an int can hold and must not be doubled. Zero maps to zero and is not a
  // power of two.
  const Pow2 pow2[] = {{0, 0, 0, false}, {1, 1, 1, true}, {5, 8, 4, false}, {6, 8, 8, false},
                       {7, 8, 8, false}, {8, 8, 8, true}, {100, 128, 128, false}, {1 << 30, 1 << 30, 1 << 30, true}};
  for (const Pow2& p : pow2) {
    SCOPED_TRACE(p.value);
    EXPECT_EQ(Mathf::NextPowerOfTwo(p.value), p.next);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(p.value), p.closest);
    EXPECT_EQ(Mathf::IsPowerOfTwo(p.value), p.isPow2);
  }
  EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.5f)), 0.5f, 1e-6f);
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}

TEST(Vector, NormalizeAndEqualityUseTheSmallDistanceRule) {
  // Reads the raw squared length because comparing with Vector3::zero would also accept a tiny
  // vector that had been left as it was.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
  EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
  EXPECT_TRUE(VectorsNear(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
  EXPECT_TRUE(VectorsNear(Vector3(0, -3, 4).normalized(), {0, -0.6f, 0.8f}));
  Vector3 v{0, 0, 9};
  v.Normalize();
  EXPECT_EQ(v.z, 1.0f);
  EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero);
  EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));

  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
  // Each component differs by only 6e-6, but the combined distance is 6e-6 * sqrt(3), about
  // 1.04e-5 and over the limit. Equality therefore goes by distance, not by component.
  EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(6e-6f, 6e-6f, 6e-6f));  // |d| ~ 1.04e-5
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1.000005f));
  EXPECT_FALSE(Vector4(1, 1, 1, 1) == Vector4(1, 1, 1, 1.0001f));

  // Narrowing drops components, widening zeroes them.
  Vector3 from2 = Vector2(1, 2);
  Vector2 from3 = Vector3(1, 2, 3);
  Vector4 from3w = Vector3(1, 2, 3);
  Vector3 from4 = Vector4(1, 2, 3, 4);
  EXPECT_EQ(from2, Vector3(1, 2, 0));
  EXPECT_EQ(from3, Vector2(1, 2));
  EXPECT_EQ(from3w, Vector4(1, 2, 3, 0));
  EXPECT_EQ(from4, Vector3(1, 2, 3));
  EXPECT_EQ(Vector3(4, 5, 6)[2], 6.0f);
}

TEST(Vector, AnglesProjectionsAndHandedness) {
  // Left-handed: forward x right is up, and turning forward to right about up is positive.
  EXPECT_TRUE(VectorsNear(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));
  EXPECT_TRUE(VectorsNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));

  struct Case {
    Vector3 from, to;
    float angle, signedAboutUp;
  };
  // Right to {1, 0, 1} turns towards forward, against the positive direction, hence -45. A
  // sideways offset of 1e-4 is 0.0057 degrees; its cosine rounds to 1 in float, so an arc cosine
  // of a float dot product would return 0. A zero vector has no direction and gives 0.
  const Case cases[] = {
      {Vector3::forward, Vector3::right, 90, 90},
      {Vector3::forward, Vector3::left, 90, -90},
      {Vector3::forward, Vector3::back, 180, 180},
      {Vector3::forward, Vector3::forward * 5, 0, 0},
      {Vector3::zero, Vector3::right, 0, 0},
      {{1, 0, 0}, {1, 0, 1}, 45, -45},
      {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f, 0.0057296f},  // tiny angles do not collapse to 0
      {{2, 0, 0}, {-1, 0, 1.7320508f}, 120, -120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-4f);
  }
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-5f);
  // In 2D, counterclockwise is positive, so up to right is negative.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-5f);
  EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, -1}), 180.0f, 1e-4f);

  // The length of the axis must not matter: projecting on up * 2 gives the same result as
  // projecting on up.
  EXPECT_TRUE(VectorsNear(Vector3::Project({3, 4, 0}, Vector3::up * 2), {0, 4, 0}));
  EXPECT_TRUE(VectorsNear(Vector3::Project({3, 4, 0}, Vector3::zero), Vector3::zero));
  EXPECT_TRUE(VectorsNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up * 7), {3, 0, 5}));
  EXPECT_TRUE(VectorsNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
  EXPECT_EQ(Vector2::Reflect({1, -2}, {0, 1}), Vector2(1, 2));
  EXPECT_TRUE(VectorsNear(Vector3::ClampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
  EXPECT_TRUE(VectorsNear(Vector3::ClampMagnitude({3, 4, 0}, 6), {3, 4, 0}));
  EXPECT_TRUE(VectorsNear(Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}));
  EXPECT_TRUE(VectorsNear(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}));
  EXPECT_TRUE(VectorsNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -0.5f), {-5, -10, -15}));
  EXPECT_TRUE(VectorsNear(Vector3::Min({1, 5, -2}, {3, -4, -1}), {1, -4, -2}));
  EXPECT_TRUE(VectorsNear(Vector3::Max({1, 5, -2}, {3, -4, -1}), {3, 5, -1}));
}

TEST(Vector, SlerpTurnsDirectionAndBlendsLength) {
  struct Case {
    Vector3 from, to;
    float t;
    Vector3 expected;
  };
  // Direction and length blend separately. Between lengths 2 and 4, t = 0.25 gives length 2.5 at
  // 22.5 degrees, whose cosine and sine are 0.92388 and 0.38268. A zero start has no direction, so
  // the result lies along the end vector at half its length.
  const Case cases[] = {
      {Vector3::right, Vector3::forward, 0.5f, {kHalfSqrt2, 0, kHalfSqrt2}},
      {Vector3::right * 2, Vector3::forward * 4, 0.5f, Vector3{kHalfSqrt2, 0, kHalfSqrt2} * 3},
      {Vector3::right * 2, Vector3::forward * 4, 0.25f, Vector3{0.9238795f, 0, 0.3826834f} * 2.5f},
      {Vector3::right, Vector3::forward, 2.0f, Vector3::forward},
      {Vector3::right, Vector3::forward, -1.0f, Vector3::right},
      {Vector3::right, Vector3::up * 3, 0.0f, Vector3::right},
      {Vector3::right, Vector3::right * 3, 0.5f, Vector3::right * 2},
      {Vector3::zero, Vector3::forward * 2, 0.5f, Vector3::forward},
      {{0, 1, 0}, {0, -1, 0.01f}, 0.5f, {0, 0.005f, 1.0000125f}},  // almost opposite: through the short side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " expected " << c.expected.x << "," << c.expected.y << ","
                                    << c.expected.z);
    EXPECT_TRUE(VectorsNear(Vector3::Slerp(c.from, c.to, c.t), c.expected, 1e-4f));
  }
  // Opposite directions turn through some perpendicular, still blending the length.
  Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left * 3, 0.5f);
  EXPECT_NEAR(half.magnitude(), 2.0f, 1e-5f);
  // Any perpendicular will do, so the test checks the length and the right angle without naming a
  // direction.
  EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
  // The arc keeps a steady turn rate.
  for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
    // Equal steps of t must turn by equal angles, 11.25 degrees each here; blending the components
    // and normalizing would turn faster in the middle. The step of 0.125 is exact in binary, so t
    // = 1 is reached.
    EXPECT_NEAR(Vector3::Angle(Vector3::Slerp(Vector3::up, Vector3::back, t), Vector3::up), 90.0f * t, 1e-3f);
  }
}

TEST(Random, SeedGivesTheSameSequenceEverywhere) {
  // Mixes floats, integers and circle points, so a replay matches only if each kind of call uses
  // up the generator in the same way.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
      out.push_back(Random::value());
      out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(Random::insideUnitCircle().x);
    }
    return out;
  };
  Random::InitState(1234);
  const std::vector<float> first = draw();
  Random::InitState(1234);
  EXPECT_EQ(draw(), first);
  Random::InitState(1235);
  EXPECT_NE(draw(), first);

  // Saving and restoring the state replays the rest of the sequence.
  Random::InitState(99);
  // Moves off the freshly seeded state, so a restore that merely seeded again would fail.
  Random::value();
  const Random::State saved = Random::state();
  const std::vector<float> rest = draw();
  Random::SetState(saved);
  EXPECT_EQ(Random::state(), saved);
  EXPECT_EQ(draw(), rest);

  // Pinned output: a changed generator would silently change every seeded layout.
  Random::InitState(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 1000));
  // These numbers depend on both the generator and the mapping to an int range, so a change to
  // either shows here.
  EXPECT_EQ(ints, (std::vector<int>{949, 680, 395, 610, 434, 417}));

  // An all-zero state would stall; it is taken as the seed-0 state.
  Random::SetState(Random::State{});
  Random::State zeroSeed = Random::state();
  Random::InitState(0);
  EXPECT_EQ(zeroSeed, Random::state());
}

TEST(Random, RangesHonourTheirBounds) {
  // States whose next draw is the smallest or largest possible output (s0 = 0 leaves the next
  // word to s3 ^ s3 >> 19).
  const Random::State lowest{0, 1, 1, 0};
  // 0xFFFFE000 >> 19 is 0x1FFF, which fills exactly the 13 low bits that are clear, so the next
  // word is 0xFFFFFFFF. With s3 = 0 the next word is 0.
  const Random::State highest{0, 1, 1, 0xFFFFE000u};

  struct IntCase {
    int min, max, atLowest, atHighest;
  };
  // The upper bound is excluded, so {0, 3} tops out at 2. The widest row spans more than an int
  // can hold, which catches a width computed in int. Equal or reversed bounds return min.
  const IntCase intCases[] = {
      {0, 3, 0, 2},          {-2, 2, -2, 1},       {5, 6, 5, 5},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},    {7, 7, 7, 7},  {9, 2, 9, 9},
  };
  for (const IntCase& c : intCases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    Random::SetState(lowest);
    EXPECT_EQ(Random::Range(c.min, c.max), c.atLowest);
    Random::SetState(highest);
    EXPECT_EQ(Random::Range(c.min, c.max), c.atHighest);
    // A fixed seed derived from the row makes a failure repeat on the next run.
    Random::InitState(c.min ^ c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int r = Random::Range(c.min, c.max);
      if (c.max > c.min) {
        ASSERT_GE(r, c.min);
        ASSERT_LT(r, c.max);
      } else {
        ASSERT_EQ(r, c.min);
      }
      seen.insert(r);
    }
    // Only ranges of at most four values must show each one; 2000 draws make a miss extremely
    // unlikely. Widening to long long first keeps INT_MAX - INT_MIN from overflowing.
    if (c.max > c.min && static_cast<long long>(c.max) - c.min <= 4) {
      EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
    }
  }

  // Float ranges include both ends, whichever way round they are given.
  Random::SetState(lowest);
  EXPECT_EQ(Random::value(), 0.0f);
  Random::SetState(highest);
  EXPECT_EQ(Random::value(), 1.0f);
  Random::SetState(lowest);
  EXPECT_EQ(Random::Range(1.5f, 2.5f), 1.5f);
  Random::SetState(highest);
  EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f);
  Random::SetState(highest);
  // 0.1 and 0.7 are not exact in binary, so min plus the full width could round to just beside
  // 0.7. The top end must still come out exactly.
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
  Random::InitState(7);
  double sum = 0.0;
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(3.0f, -1.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 3.0f);
    sum += v;
  }
  // The mean of 10000 uniform draws has a standard deviation near 0.003, so 0.02 leaves wide room
  // for chance yet catches a biased generator.
  EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, ShapesAndRotations) {
  Random::InitState(2024);
  int quadrants[4] = {};
  for (int i = 0; i < 2000; ++i) {
    Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
    // The x sign supplies 1 and the y sign 2, so a point on the left with positive y counts in
    // slot 2.
    quadrants[(c.x >= 0 ? 1 : 0) + (c.y >= 0 ? 2 : 0)]++;
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-5f);
    engine::Quaternion q = Random::rotation();
    ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    engine::Color col = Random::ColorHSV(0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f);
    // The largest RGB channel equals the HSV value, which was requested between 0.5 and 1.
    ASSERT_GE(col.maxColorComponent(), 0.5f - 1e-6f);
    ASSERT_LE(col.maxColorComponent(), 1.0f + 1e-6f);
    ASSERT_EQ(col.a, 1.0f);
  }
  // About 500 points are expected in each quadrant, with a spread near 19, so 400 fails only when
  // the points are clearly uneven.
  for (int n : quadrants) EXPECT_GT(n, 400);
}
