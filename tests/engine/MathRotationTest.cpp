// Quaternions, Euler angles and 4x4 matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "support/VectorExpect.h"

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;
using engine::Vector4;

using nztest::VectorsNear;

namespace {

// Checks rotation and matrix results against hand-worked tables and against each other. Loops run
// each table row under a trace that identifies the row in a failure. Rotations are compared by
// what they do to vectors, matrices element by element, and quaternion results then act as the
// reference for the matrix built from the same position, rotation and scale. Two pieces of state
// outlive a test: the random generator, seeded before it is drawn from here, and the log's error
// counter, reset just before errors are counted.
constexpr float kHalfSqrt2 = 0.70710678f;

// Same rotation: both turn every axis to the same place (q and -q included).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
  // Comparing turned axes instead of the four quaternion components is what lets q match -q. A
  // small angle in radians moves a perpendicular unit vector by about that amount, so the default
  // 1e-4 allows roughly 0.006 degrees.
  EXPECT_TRUE(VectorsNear(a * Vector3::right, b * Vector3::right, tol));
  EXPECT_TRUE(VectorsNear(a * Vector3::up, b * Vector3::up, tol));
  EXPECT_TRUE(VectorsNear(a * Vector3::forward, b * Vector3::forward, tol));
}

// The index printed on failure is a storage index, so element 12 means row 0, column 3. The
// tolerance is absolute, so callers with large translations must pass a larger one.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

}  // namespace

// Two properties are checked: each read-back angle lies in [0, 360), and a quaternion rebuilt from
// those angles turns vectors as the first one did. The second must hold even where the angles
// themselves are not unique.
TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 euler;
    // Near gimbal lock, changes in y and z almost cancel, so rounding can move degrees from one to
    // the other without changing the rotation. Such rows set this to false, and their empty
    // `expected` is never read.
    bool exact;  // read-back expected to equal `expected` (else only the rotation must match)
    Vector3 expected;
  };
  // Negative and multi-turn inputs wrap: -10 reads 350 and 720.5 reads 0.5. For {135, 45, 10} the
  // pitch becomes 180 - 135 = 45, while y and z each gain 180, giving 225 and 190. For {90, 30,
  // 40} y is 30 - 40 = -10, read as 350; for {-90, 30, 40} it is 30 + 40 = 70.
  const Case cases[] = {
      {{0, 0, 0}, true, {0, 0, 0}},
      {{10, 20, 30}, true, {10, 20, 30}},
      {{-10, -20, -30}, true, {350, 340, 330}},
      {{45, 0, 0}, true, {45, 0, 0}},
      {{0, -90, 0}, true, {0, 270, 0}},
      {{0, 360, 0}, true, {0, 0, 0}},
      {{0, 0, 720.5f}, true, {0, 0, 0.5f}},
      {{80, 190, -5}, true, {80, 190, 355}},
      {{270, 0, 0}, true, {270, 0, 0}},
      {{-0.001f, 0, 0}, true, {359.999f, 0, 0}},
      // Pitch past vertical reads back as the equivalent pitch below 90 with y and z flipped.
      {{100, 0, 0}, true, {80, 180, 180}},
      {{180, 0, 0}, true, {0, 180, 180}},
      {{135, 45, 10}, true, {45, 225, 190}},
      // Gimbal lock: z reads 0 and y carries the combined turn (y - z looking down, y + z up).
      {{90, 30, 0}, true, {90, 30, 0}},
      {{90, 30, 40}, true, {90, 350, 0}},
      {{-90, 30, 40}, true, {270, 70, 0}},
      {{89.99f, 10, 20}, false, {}},
      {{90.01f, 10, 20}, false, {}},
      {{-89.999f, 200, 5}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    Quaternion q = Quaternion::Euler(c.euler);
    Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The upper bound is strict because floats near 360 are about 3e-5 apart: adding 360 to a
      // tiny negative angle such as -1e-6 rounds to exactly 360.
      EXPECT_LT(back[i], 360.0f);
      if (c.exact) {
        // The difference is taken round the circle, so 359.9995 is close to an expected 0. A plain
        // subtraction would see almost 360 degrees of error.
        EXPECT_NEAR(Mathf::DeltaAngle(back[i], c.expected[i]), 0.0f, 2e-3f) << "component " << i;
      }
    }
    ExpectSameRotation(Quaternion::Euler(back), q);
  }

  // Any rotation survives the trip, gimbal-adjacent ones included.
  Random::InitState(5);
  for (int i = 0; i < 300; ++i) {
    // One draw in three sits within 0.01 degrees of a pitch of -90, 0 or 90; the integer Range
    // leaves out its upper bound, so the factor is -1, 0 or 1. Uniform random rotations alone
    // would seldom come this close to gimbal lock.
    Quaternion q = i % 3 == 0 ? Quaternion::Euler(Random::Range(-1, 2) * 90.0f + Random::Range(-0.01f, 0.01f),
                                                  Random::Range(-720.0f, 720.0f), Random::Range(-720.0f, 720.0f))
                              : Random::rotation();
    SCOPED_TRACE(i);
    Vector3 back = q.eulerAngles();
    for (int k = 0; k < 3; ++k) {
      // ASSERT ends the test at the first bad angle, so one defect does not report up to 300
      // times. The trace gives the iteration, which the fixed seed makes repeatable.
      ASSERT_GE(back[k], 0.0f);
      ASSERT_LT(back[k], 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(back), q, 2e-4f);
  }
}

// The order matters because turns about different axes do not commute. Single-axis rows fix the
// direction of each turn; the rows with two 90 degree turns then land on a different axis if the
// order is swapped.
TEST(Quaternion, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 input, output;
  };
  // In the last row, {90, 0, 90}, the roll takes right to up and the pitch takes up to forward.
  // With pitch first, right would lie on the pitch axis, stay put, and finish at up.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw turns +z toward +x
      {{90, 0, 0}, Vector3::forward, Vector3::down},   // pitch tips +z down
      {{0, 0, 90}, Vector3::right, Vector3::up},       // roll lifts +x
      // x before y: up pitches to forward, then yaws to right (y first would give forward).
      {{90, 90, 0}, Vector3::up, Vector3::right},
      {{90, 90, 0}, Vector3::forward, Vector3::down},
      // z before y: right rolls to up, which the yaw leaves alone.
      {{0, 90, 90}, Vector3::right, Vector3::up},
      // z before x: right rolls to up, then pitches to forward.
      {{90, 0, 90}, Vector3::right, Vector3::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    EXPECT_TRUE(VectorsNear(Quaternion::Euler(c.euler) * c.input, c.output));
  }

  // The same order spelled as a product: a * b applies b first.
  const Vector3 triples[] = {{30, 60, 90}, {-45, 10, 170}, {90, 90, 0}};
  for (const Vector3& e : triples) {
    // Read the product from the right: the z turn touches the vector first and the y turn last.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    ExpectSameRotation(Quaternion::Euler(e), composed);
    Vector3 p{1, 2, 3};
    // Turning by a product must equal turning by its right factor and then its left one. The point
    // has three different components, so swapped axes cannot cancel out.
    EXPECT_TRUE(VectorsNear((composed * Quaternion::Euler(10, 20, 30)) * p, composed * (Quaternion::Euler(10, 20, 30) * p), 1e-4f));
  }
}

// Forward is met exactly, while up is only a hint that settles the roll about it. Neither input
// has to be unit length.
TEST(Quaternion, LookRotationAimsForwardAndKeepsUpUpright) {
  struct Case {
    Vector3 forward, up;
    Vector3 expectForward, expectUp;
  };
  // Unit vector along {1, 1, 0}: both components are 1/sqrt(2).
  const Vector3 diag{kHalfSqrt2, kHalfSqrt2, 0};
  // For forward {1, 1, 0}, removing the part of up that lies along forward leaves {-0.5, 0.5, 0},
  // which normalizes to {-0.7071, 0.7071, 0}. The {0, 1, -5} hint loses its z part in the same way
  // and becomes plain up.
  const Case cases[] = {
      {Vector3::forward, Vector3::up, Vector3::forward, Vector3::up},
      {Vector3::right, Vector3::up, Vector3::right, Vector3::up},
      {Vector3::back, Vector3::up, Vector3::back, Vector3::up},
      {{1, 1, 0}, Vector3::up, diag, {-kHalfSqrt2, kHalfSqrt2, 0}},
      {Vector3::down, Vector3::forward, Vector3::down, Vector3::forward},
      {Vector3::forward * 5, Vector3::up * 3, Vector3::forward, Vector3::up},
      {Vector3::forward, {1, 1, 0}, Vector3::forward, diag},
      {{0, 0, 2}, {0, 1, -5}, Vector3::forward, Vector3::up},  // up off the plane is made perpendicular
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    // The dot of q with itself is its squared length, so this catches input lengths such as 5 and
    // 3 leaking into the result.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(VectorsNear(q * Vector3::forward, c.expectForward));
    EXPECT_TRUE(VectorsNear(q * Vector3::up, c.expectUp));
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::down, Vector3::forward), Quaternion::Euler(90, 0, 0));
  // Degenerate input: zero forward is no rotation; an up along forward still aims forward.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // With up parallel to forward the roll is undetermined, so only the aim is checked and the
  // choice of roll stays free.
  EXPECT_TRUE(VectorsNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up));
  EXPECT_TRUE(VectorsNear(Quaternion::LookRotation({0, 0, -3}, Vector3::back) * Vector3::forward, Vector3::back));
}

TEST(Quaternion, FromToInterpolationAndInverse) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {
      {Vector3::forward, Vector3::right}, {Vector3::up, {1, 1, 1}},      {Vector3::right, Vector3::left},
      {Vector3::up, Vector3::down * 4},   {Vector3::forward, Vector3::forward * 2}, {{1, 2, 3}, {-3, 0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << "," << c.to.z);
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(VectorsNear(q * c.from.normalized(), c.to.normalized()));
    // Matching the angle between the vectors proves the turn is the shortest one; an added twist
    // about `to` would still align them but turn further. For opposite vectors the angle is 180
    // and the axis may be any perpendicular.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-3f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);

  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, yaw90, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  // Slerp clamps t, so 3 stops at the target. The unclamped form carries on at the same rate, and
  // t = 2 doubles 90 degrees to 180.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, yaw90, 3.0f), yaw90);
  ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, yaw90, 2.0f), Quaternion::Euler(0, 180, 0));
  // -q is the same rotation, and interpolation still takes the short way.
  const Quaternion negYaw90{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
  // The dot of identity and negYaw90 is negative. Without flipping one sign, the halfway point
  // would come out at a yaw of -135 instead of 45.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, negYaw90, 0.5f), Quaternion::Euler(0, 45, 0));
  // Lerp matches Slerp here because t = 0.5 is halfway by symmetry. At other values of t, apart
  // from the ends, a normalized Lerp gives a slightly different angle.
  ExpectSameRotation(Quaternion::Lerp(Quaternion::identity, negYaw90, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_FALSE(negYaw90 == yaw90);  // equality is by dot product, sign included

  Quaternion step = Quaternion::RotateTowards(Quaternion::identity, yaw90, 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-3f);
  ExpectSameRotation(step, Quaternion::Euler(0, 30, 0));
  // Only 60 degrees remain from 30 to 90, so a step of 100 must stop on the target and not pass
  // it.
  EXPECT_EQ(Quaternion::RotateTowards(step, yaw90, 100), yaw90);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);

  const Quaternion q = Quaternion::Euler(33, -71, 12);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
  EXPECT_TRUE(VectorsNear(Quaternion::Inverse(q) * (q * Vector3{4, 5, 6}), {4, 5, 6}, 1e-4f));
  float angle = 0;
  Vector3 axis;
  // The axis has length 2 on purpose: it must not scale the angle, and it must read back as a unit
  // vector.
  Quaternion::AngleAxis(40, {0, 2, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 40.0f, 1e-4f);
  EXPECT_TRUE(VectorsNear(axis, Vector3::up));
  EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::zero), Quaternion::identity);
}

// The quaternion path is the reference: scale the point, rotate it, then add the position. The
// matrix, its inverse and the values read back out of it must agree with that.
TEST(Matrix4x4, TRSAgreesWithQuaternionRotationAndInverts) {
  struct Case {
    Vector3 position, euler, scale;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
      {{-4, 0.5f, 10}, {30, -45, 60}, {2, 0.5f, 3}},
      {{100, -200, 50}, {89, 180, -10}, {0.25f, 0.25f, 0.25f}},
      {{0, 0, 0}, {10, 20, 30}, {-1, 2, 1}},  // mirrored
  };
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-3, 7, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.position.x << " euler " << c.euler.x << "," << c.euler.y << ","
                                    << c.euler.z << " scale " << c.scale.x);
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
    const Matrix4x4 inv = m.inverse();
    for (const Vector3& p : points) {
      Vector3 expected = c.position + q * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(VectorsNear(m.MultiplyPoint3x4(p), expected, 1e-4f));
      EXPECT_TRUE(VectorsNear(m.MultiplyPoint(p), expected, 1e-4f));
      // A direction has no position, so the translation must drop out while rotation and scale
      // still apply.
      EXPECT_TRUE(VectorsNear(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
      EXPECT_TRUE(VectorsNear(inv.MultiplyPoint3x4(expected), p, 1e-4f));
    }
    // Scale is the rightmost factor because it acts on the point first. Any other order would, for
    // instance, scale the translation as well.
    ExpectMatrixNear(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale), 1e-4f);
    // Float error grows with the translation's size.
    const float tol = 1e-5f * (1.0f + c.position.magnitude());
    // For position {100, -200, 50} the length is about 229, giving a tolerance near 2.3e-3; at the
    // origin it is 1e-5. Both orders are tried, so the inverse has to work from either side.
    ExpectMatrixNear(m * inv, Matrix4x4::identity, tol);
    ExpectMatrixNear(inv * m, Matrix4x4::identity, tol);
    // A rotation has determinant 1, which leaves the product of the scales. The mirrored row gives
    // -1 * 2 * 1 = -2, so the sign must survive.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    EXPECT_TRUE(VectorsNear(m.GetPosition(), c.position));
    // Scale is expected back without its signs: {-1, 2, 1} reads as {1, 2, 1}.
    EXPECT_TRUE(VectorsNear(m.lossyScale(), {std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z)}, 1e-5f));
    // A mirrored matrix holds a reflection, which no quaternion can express, so its rotation
    // cannot be expected to equal q.
    if (c.scale.x > 0 && c.scale.y > 0 && c.scale.z > 0) {
      ExpectSameRotation(m.rotation(), q);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.transpose().GetColumn(i), m.GetRow(i));
  }

  // Column-major storage: the translation sits in elements 12..14, ready for the renderer.
  const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
  EXPECT_EQ(t.m[12], 7.0f);
  EXPECT_EQ(t.m[13], 8.0f);
  EXPECT_EQ(t.m[14], 9.0f);
  // Element (row, column) sits at row + 4 * column, so (0, 3) is the same number as element 12.
  EXPECT_EQ(t(0, 3), 7.0f);
  EXPECT_TRUE(Matrix4x4().isIdentity());

  // A projective matrix inverts too; a singular one gives the zero matrix.
  const Matrix4x4 general =
      Matrix4x4::Perspective(70, 1.5f, 0.1f, 50) * Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(5, 15, 25), {1, 2, 3});
  // The projection makes the bottom row depend on depth, so a shortcut that assumes a bottom row
  // of 0, 0, 0, 1 would fail here.
  ExpectMatrixNear(general * general.inverse(), Matrix4x4::identity, 1e-4f);
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  // Flattening y loses information, so no inverse exists. Callers get zeros to test for instead of
  // infinities from dividing by a zero determinant.
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipCube) {
  const float aspect = 16.0f / 9.0f;
  // Half of the 60 degree vertical field of view. The visible half height at depth z is tanHalf *
  // z, and the half width is that times the aspect.
  const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
  const Matrix4x4 persp = Matrix4x4::Perspective(60, aspect, 0.3f, 1000);
  const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
  struct Case {
    const Matrix4x4* projection;
    Vector3 view;
    Vector3 ndc;
    // False where the row's ndc z is only a filler; perspective depth is not linear, so those rows
    // check x and y alone.
    bool checkDepth;
  };
  // At depth 10 the half width is tanHalf * aspect * 10, so a point at 2.5 of those units lands at
  // x = 0.25. Ortho depth is linear: 50.05 is midway between 0.1 and 100 and maps to 0.
  const Case cases[] = {
      {&persp, {0, 0, 0.3f}, {0, 0, -1}, true},
      {&persp, {0, 0, 1000}, {0, 0, 1}, true},
      {&persp, {0, tanHalf * 0.3f, 0.3f}, {0, 1, -1}, true},
      {&persp, {tanHalf * aspect * 5, 0, 5}, {1, 0, 0}, false},
      {&persp, {-tanHalf * aspect * 10, -tanHalf * 10, 10}, {-1, -1, 0}, false},
      {&persp, {tanHalf * aspect * 2.5f, -tanHalf * 5, 10}, {0.25f, -0.5f, 0}, false},
      {&ortho, {-2, -1, 0.1f}, {-1, -1, -1}, true},
      {&ortho, {2, 1, 100}, {1, 1, 1}, true},
      {&ortho, {1, 0.5f, 50.05f}, {0.5f, 0.5f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.projection == &persp ? "perspective " : "ortho ") << c.view.x << ","
                                    << c.view.y << "," << c.view.z);
    Vector3 ndc = c.projection->MultiplyPoint(c.view);
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
    if (c.checkDepth) {
      EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
    }
  }
  // Clip w is the view depth, and depth increases monotonically away from the camera.
  EXPECT_NEAR((persp * Vector4{1, 2, 7, 1}).w, 7.0f, 1e-6f);
  // Starts below -1, the depth of the near plane, so the first comparison passes.
  float last = -2.0f;
  // Steps grow by a factor because perspective depth changes quickly near the camera and hardly at
  // all far away.
  for (float z = 0.3f; z < 1000.0f; z *= 1.7f) {
    float d = persp.MultiplyPoint({0, 0, z}).z;
    EXPECT_GT(d, last);
    last = d;
  }

  // LookAt places an object; its inverse is the camera's view. A camera at +x looking at the
  // origin sees the origin straight ahead and world +z on its right.
  const Matrix4x4 cam = Matrix4x4::LookAt({10, 0, 0}, Vector3::zero);
  EXPECT_TRUE(VectorsNear(cam.MultiplyVector(Vector3::forward), Vector3::left));
  ExpectMatrixNear(cam, Matrix4x4::TRS({10, 0, 0}, Quaternion::LookRotation(Vector3::left), Vector3::one), 1e-6f);
  const Matrix4x4 view = cam.inverse();
  EXPECT_TRUE(VectorsNear(view.MultiplyPoint(Vector3::zero), {0, 0, 10}, 1e-5f));
  // The camera faces -x with +y up, which puts world +z on its right. The point is therefore 1 to
  // the right and 10 ahead.
  EXPECT_TRUE(VectorsNear(view.MultiplyPoint({0, 0, 1}), {1, 0, 10}, 1e-5f));
  Vector3 ndc = (persp * view).MultiplyPoint({0, 3, 0});
  EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
  EXPECT_GT(ndc.y, 0.0f);

  // Bad arguments are logged and give a harmless identity.
  engine::Log::ResetCounters();
  EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 0.3f, 100).isIdentity());
  EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5).isIdentity());
  EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).isIdentity());
  // One error is expected for each of the three bad calls: a zero aspect, equal near and far
  // planes, and an ortho box of zero width.
  EXPECT_EQ(engine::Log::ErrorCount(), 3);
}
