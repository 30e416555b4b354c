#pragma once
// Bullet's narrow-phase algorithm of a trigger pair, remembering the poses of its last test.
// Trigger pairs are tested afresh (from cleared points) every step in which either side may have
// changed. A test from cleared points depends only on the two shapes and poses, so a pair whose
// sides kept their shapes and poses since that test would find exactly the points it holds.
#include <btBulletDynamicsCommon.h>

namespace engine {

class TriggerPairAlgorithm : public btCollisionAlgorithm {
 public:
  // Takes `inner` (made by the dispatcher); frees it with itself.
  TriggerPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner);
  ~TriggerPairAlgorithm() override;

  // Made in the dispatcher's pool when it fits there.
  static btCollisionAlgorithm* Wrap(btDispatcher& dispatcher, btCollisionAlgorithm* inner);
  // The pair's algorithm if it is one of these, else null.
  static TriggerPairAlgorithm* Of(btCollisionAlgorithm* algorithm);

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // The points were just found from cleared points at the objects' current poses; `settled`:
  // some of them stand in for Bullet's (see TriggerShapeTest).
  void Tested(const btCollisionObject* a, const btCollisionObject* b, bool settled);
  bool settled() const { return settled_; }
  // The points no longer are the last test's (cleared, or found without clearing).
  void Forget() { tested_ = false; }
  // The objects stand where they stood, with the shapes they had, at the last test.
  bool TestedAt(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  btCollisionAlgorithm* inner_;
  bool tested_ = false;
  bool settled_ = false;
  const btCollisionShape* shapeA_ = nullptr;
  const btCollisionShape* shapeB_ = nullptr;
  btTransform poseA_, poseB_;
};

}  // namespace engine
