#pragma once
// Bullet's test of two convex shapes of a trigger pair (a whole pair, or one child of a compound
// against the other side), settled without running it when the shapes' exact geometry already
// decides what a trigger reads of it: whether the pair has points, and whether one of them
// overlaps (distance <= 0). A trigger reads nothing else of its points.
//
// With a box on either side, the other shape's extent in the box's frame says, with a safe band
// for rounding and the shapes' margins:
// - apart: farther from the box along one of its axes than the contact threshold; the test would
//   find no point, so the (cleared) manifold stays empty;
// - overlapping: a point of the box lies deep inside the other shape (farther inside both than
//   their margins and the band); the test would find overlapping points, so one overlapping
//   point stands for them.
// Anything else, and every first test (that makes the manifold), runs Bullet's test. Only tests
// run for a trigger pair from cleared points are settled (the dispatcher says which). Debug
// builds run Bullet's test every time as well and assert the same answer.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactDispatcher;

class TriggerShapeTest : public btCollisionAlgorithm {
 public:
  enum class Verdict { Unsure, Apart, Overlap };

  // Takes `inner` (made by the dispatcher); frees it with itself.
  TriggerShapeTest(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner);
  ~TriggerShapeTest() override;

  // Whether a pair of these shapes can be settled at all.
  static bool Covers(const btCollisionShape* a, const btCollisionShape* b);
  // Made in the dispatcher's pool when it fits there.
  static btCollisionAlgorithm* Wrap(ContactDispatcher& dispatcher, btCollisionAlgorithm* inner);
  // What the shapes' geometry alone tells of a test at these poses, for a manifold that keeps
  // points up to `threshold` apart.
  static Verdict Decide(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                        const btTransform& poseB, btScalar threshold);

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  btCollisionAlgorithm* inner_;
  bool tested_ = false;  // the inner test ran once (and made its manifold, if it ever does)
};

}  // namespace engine
