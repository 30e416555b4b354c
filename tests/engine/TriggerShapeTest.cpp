// The trigger shape test's verdicts against Bullet's own test of the same two shapes, across the
// borders where a verdict could go wrong: faces, edges and corners, rotated, and the shapes'
// margins.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/TriggerShapeTest.h"

namespace {

using engine::TriggerShapeTest;
using Verdict = TriggerShapeTest::Verdict;

// Bullet's test of two shapes from cleared points: whether it finds points, and an overlap.
struct Found {
  int points = 0;
  bool overlap = false;
};

// Runs Bullet's narrow phase on a single pair without a world, so a verdict can be compared with
// what Bullet finds for the same poses.
class BulletTest {
 public:
  BulletTest() : dispatcher_(&config_) {}
  Found Run(btCollisionShape* a, const btTransform& poseA, btCollisionShape* b, const btTransform& poseB,
            btScalar* threshold) {
    btCollisionObject oa, ob;
    oa.setCollisionShape(a);
    oa.setWorldTransform(poseA);
    ob.setCollisionShape(b);
    ob.setWorldTransform(poseB);
    btCollisionObjectWrapper wa(nullptr, a, &oa, poseA, -1, -1);
    btCollisionObjectWrapper wb(nullptr, b, &ob, poseB, -1, -1);
    // No manifold is passed in, so the algorithm uses its own. As it is created anew for each run,
    // no contact points carry over from the previous step of a sweep.
    btCollisionAlgorithm* algorithm = dispatcher_.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    Found found;
    // The threshold is written only if the algorithm has a manifold; otherwise the caller's
    // starting value stays.
    for (int i = 0; i < manifolds.size(); ++i) {
      *threshold = manifolds[i]->getContactBreakingThreshold();
      for (int j = 0; j < manifolds[i]->getNumContacts(); ++j) {
        ++found.points;
        // Bullet also reports points at a small positive distance, so finding points does not yet
        // mean overlap; at least one must have a distance of zero or less.
        found.overlap = found.overlap || manifolds[i]->getContactPoint(j).getDistance() <= btScalar(0);
      }
    }
    // The algorithm lives in memory handed out by the dispatcher, so it is destroyed by hand and
    // its memory then given back; a plain delete would be wrong.
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    return found;
  }

 private:
  // Must stay declared before the dispatcher, which is built from its address and has to be
  // destroyed first.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
};

// One row of the table. The shapes are given as functions so that each test run creates and owns
// its own pair.
struct SweepCase {
  const char* name;
  std::function<btCollisionShape*()> zone;   // the first shape, at rest at the origin (turned)
  std::function<btCollisionShape*()> mover;  // the second, swept along `direction`
  btQuaternion zoneTurn, moverTurn;
  btVector3 direction;
  btScalar from, to;  // distances along `direction`
  // The sweep's unsure steps, at the border, all lie within this length of the sweep.
  btScalar span;
};

class Sweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, VerdictsAgreeWithBulletAndSettleAwayFromTheBorder) {
  const SweepCase& c = GetParam();
  std::unique_ptr<btCollisionShape> zone(c.zone()), mover(c.mover());
  BulletTest bullet;
  const btTransform zonePose(c.zoneTurn, btVector3(0.3f, -0.2f, 0.1f));
  int apart = 0, overlap = 0, unsure = 0;
  // Both start at the opposite ends of the sweep, so the first unsure step replaces both of them.
  btScalar firstUnsure = c.to, lastUnsure = c.from;
  const int steps = 4000;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, giving 4001 positions; a sweep of 1.5 moves by 0.000375 per step.
    const btScalar s = c.from + (c.to - c.from) * btScalar(i) / btScalar(steps);
    const btTransform moverPose(c.moverTurn, zonePose.getOrigin() + c.direction.normalized() * s);
    // Each position is tried with the shapes in both orders, since the verdict must not depend on
    // which one comes first.
    for (int order = 0; order < 2; ++order) {
      btScalar threshold = 0;
      // Bullet has to run first, because it fills in the threshold that Decide is then given.
      const Found found = order == 0 ? bullet.Run(zone.get(), zonePose, mover.get(), moverPose, &threshold)
                                     : bullet.Run(mover.get(), moverPose, zone.get(), zonePose, &threshold);
      const Verdict v = order == 0 ? TriggerShapeTest::Decide(zone.get(), zonePose, mover.get(), moverPose, threshold)
                                   : TriggerShapeTest::Decide(mover.get(), moverPose, zone.get(), zonePose, threshold);
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s) + (order ? " (swapped)" : ""));
      // The two firm verdicts are held to strict terms: Apart means Bullet finds no points at all,
      // not even close ones, and Overlap means a distance of zero or less. Unsure claims nothing
      // and only widens the measured stretch.
      if (v == Verdict::Apart) {
        EXPECT_EQ(found.points, 0);
        ++apart;
      } else if (v == Verdict::Overlap) {
        EXPECT_TRUE(found.overlap);
        ++overlap;
      } else {
        firstUnsure = std::min(firstUnsure, s);
        lastUnsure = std::max(lastUnsure, s);
        ++unsure;
      }
    }
  }
  // All three verdicts have to occur, otherwise a test that always answered Unsure would never be
  // contradicted by Bullet.
  EXPECT_GT(apart, 0);
  EXPECT_GT(overlap, 0);
  EXPECT_GT(unsure, 0);  // the border itself is left to Bullet
  // Limits how much is left undecided. For BoxOnBoxFace the faces meet at 0.5 + 0.5 = 1.0, and the
  // unsure steps may cover no more than 0.12.
  EXPECT_LE(lastUnsure - firstUnsure, c.span) << c.name << ": unsure from " << firstUnsure << " to " << lastUnsure;
}

// Takes half extents, as Bullet does, so Box(1, 1, 1) is 2 wide; the caller owns the result.
btCollisionShape* Box(btScalar x, btScalar y, btScalar z) { return new btBoxShape(btVector3(x, y, z)); }

const btQuaternion kStraight = btQuaternion::getIdentity();
// Turned by 0.7 radians about a slanted axis, so that none of the box's axes lines up with the
// world's.
const btQuaternion kTurned(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.7f);
const btQuaternion kQuarter(btVector3(0, 1, 0), SIMD_HALF_PI);

// Each sweep starts with the mover at the zone's centre and ends well clear of it.
INSTANTIATE_TEST_SUITE_P(
    Physics, Sweeps,
    ::testing::Values(
        SweepCase{"BoxOnBoxFace", [] { return Box(2, 0.5f, 3); }, [] { return Box(0.5f, 0.5f, 0.5f); }, kStraight,
                  kStraight, btVector3(0, 1, 0), 0.0f, 1.5f, 0.12f},
        SweepCase{"BoxOnBoxTurned", [] { return Box(2, 0.5f, 3); }, [] { return Box(0.5f, 0.3f, 0.4f); }, kStraight,
                  kTurned, btVector3(0, 1, 0), 0.0f, 1.6f, 0.22f},
        SweepCase{"BoxThroughCorner", [] { return Box(1, 1, 1); }, [] { return Box(0.2f, 0.2f, 0.2f); }, kTurned,
                  kQuarter, btVector3(1, 1, 1), 0.0f, 2.6f, 0.21f},
        SweepCase{"SphereOnBoxFace", [] { return Box(1.3f, 0.6f, 1.8f); },
                  [] { return new btSphereShape(0.19f); }, kStraight, kStraight, btVector3(0, 0, 1), 0.0f, 2.5f, 0.07f},
        SweepCase{"SphereThroughEdge", [] { return Box(1, 0.5f, 1); }, [] { return new btSphereShape(0.3f); },
                  kTurned, kStraight, btVector3(1, 1, 0), 0.0f, 2.0f, 0.1f},
        SweepCase{"CapsuleIntoBox", [] { return Box(0.75f, 1, 0.6f); },
                  [] { return new btCapsuleShape(0.35f, 0.9f); }, kStraight, kQuarter, btVector3(0, 0, 1), 0.0f,
                  1.5f, 0.08f},
        SweepCase{"CapsuleTurnedIntoBox", [] { return Box(0.75f, 1, 0.6f); },
                  [] { return new btCapsuleShape(0.2f, 0.6f); }, kTurned, kTurned, btVector3(1, 0.2f, 0), 0.0f, 2.0f, 0.11f},
        SweepCase{"BoxStandingOnAWideZone", [] { return Box(200, 0.5f, 10); },
                  [] { return Box(0.75f, 1, 0.6f); }, kStraight, kStraight, btVector3(0, 1, 0), 0.0f, 2.0f, 0.14f}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST(TriggerShapeTest, LeavesShapesItCannotBoundToBullet) {
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape sphere(0.5f);
  btCylinderShape cylinder(btVector3(0.5f, 0.5f, 0.5f));
  const btTransform at = btTransform::getIdentity();
  EXPECT_TRUE(TriggerShapeTest::Covers(&box, &sphere));
  EXPECT_FALSE(TriggerShapeTest::Covers(&sphere, &sphere));  // no box to measure against
  EXPECT_FALSE(TriggerShapeTest::Covers(&box, &cylinder));
  // The two shapes share the same centre and plainly overlap, yet the answer is Unsure because the
  // pair is not covered.
  EXPECT_EQ(TriggerShapeTest::Decide(&box, at, &cylinder, at, 0.02f), Verdict::Unsure);
}

}  // namespace
