/*
 * Settles tests of trigger shapes by geometry and falls back on Bullet's algorithm when that gives
 * no clear answer. processCollision asks Decide, which looks at the pair from the frame of each
 * box in turn through AgainstBox: first for a gap along the box's axes, then for a point deep
 * inside both shapes. Both checks keep a band away from the limit, so a close call costs a full
 * test instead of risking a wrong verdict. The inner algorithm has to run once before a verdict is
 * used, and the manifold must be empty at that time.
 */
#include "engine/physics/TriggerShapeTest.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

#include "engine/physics/ContactDispatcher.h"

namespace engine {

namespace {

// Room left for rounding in our sums and in Bullet's tests (absolute, and per unit of size).
constexpr btScalar kBand = btScalar(1e-3);
// Rounding error grows with the numbers involved: lengths adding up to 100 units add 0.001, for a
// band of 0.002.
constexpr btScalar kBandPerUnit = btScalar(1e-5);
// How deep the point standing for an overlap lies (any overlap reads the same).
constexpr btScalar kStandInDepth = btScalar(-0.01);

bool IsBox(const btCollisionShape* s) { return s->getShapeType() == BOX_SHAPE_PROXYTYPE; }
// ExtentIn and DeepInside treat whatever is not a box or sphere as a capsule, so a type added here
// needs its own case in both.
bool Settles(const btCollisionShape* s) {
  const int type = s->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Half the extent of `shape` along each axis of the frame `basis` (its basis seen from there).
btVector3 ExtentIn(const btCollisionShape* shape, const btMatrix3x3& basis) {
  switch (shape->getShapeType()) {
    // The absolute matrix adds up what each half extent contributes to an axis: half extents (2,
    // 1, 1) turned 90 degrees about z give (1, 2, 1).
    case BOX_SHAPE_PROXYTYPE: return basis.absolute() * static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      return btVector3(r, r, r);
    }
    default: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const btScalar r = capsule->getRadius();
      // A capsule is a segment thickened by its radius, so the segment's reach along each axis is
      // taken and the radius added. With half height 1 and radius 0.5, upright along y, that is
      // (0.5, 1.5, 0.5).
      return basis.getColumn(capsule->getUpAxis()).absolute() * capsule->getHalfHeight() + btVector3(r, r, r);
    }
  }
}

// Whether `point` lies within `shape` (centred at `centre` with basis `basis`) at least `band`
// deep, and `band` deeper than its margin for a box (Bullet's convex tests round a box's edges
// by its margin).
bool DeepInside(const btVector3& point, const btCollisionShape* shape, const btVector3& centre,
                const btMatrix3x3& basis, btScalar band) {
  // The transpose of a rotation is its inverse, so this brings the point into the shape's own
  // frame.
  const btVector3 local = basis.transpose() * (point - centre);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      const btVector3 half = box->getHalfExtentsWithMargin();
      // With a half extent of 1, a margin of 0.04 and a band of 0.001, a point counts up to 0.959
      // from the centre.
      const btScalar inset = box->getMargin() + band;
      for (int i = 0; i < 3; ++i)
        if (btFabs(local[i]) > half[i] - inset) return false;
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() - band;
      // The sign is checked first because squaring a negative radius would give a positive limit
      // and let points through.
      return r > 0 && local.length2() <= r * r;
    }
    default: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int up = capsule->getUpAxis();
      btVector3 off = local;
      // Drops the part of the offset that runs along the segment, leaving the distance to its
      // nearest point. With half height 1, an offset of 1.3 leaves 0.3 and one of 0.8 leaves 0.
      off[up] = std::max(btScalar(0), btFabs(local[up]) - capsule->getHalfHeight());
      const btScalar r = capsule->getRadius() - band;
      return r > 0 && off.length2() <= r * r;
    }
  }
}

// `other` seen from the box `box`: apart or overlapping as the class comment says, else unsure.
TriggerShapeTest::Verdict AgainstBox(const btBoxShape* box, const btTransform& boxPose, const btCollisionShape* other,
                                     const btTransform& otherPose, btScalar threshold) {
  // From here on everything is in the box's frame, where the box is centred at the origin and
  // aligned with the axes.
  const btMatrix3x3 toBox = boxPose.getBasis().transpose();
  const btMatrix3x3 basis = toBox * otherPose.getBasis();
  const btVector3 centre = toBox * (otherPose.getOrigin() - boxPose.getOrigin());
  const btVector3 extent = ExtentIn(other, basis);
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btScalar band = kBand + kBandPerUnit * (centre.absolute().length() + extent.length() + half.length());
  // With half 1, extent 0.5, threshold 0.02 and a band of 0.001, a centre more than 1.521 away on
  // one axis is apart. Only the box's own three axes are tried, so a pair separated along some
  // other direction goes on and ends as Unsure.
  for (int i = 0; i < 3; ++i)
    if (btFabs(centre[i]) - extent[i] > half[i] + threshold + band) return TriggerShapeTest::Verdict::Apart;
  // The point of the box's (inset) core nearest the other's centre, if deep inside the other, is
  // deep inside both.
  btVector3 point;
  const btScalar inset = box->getMargin() + band;
  for (int i = 0; i < 3; ++i) {
    const btScalar reach = half[i] - inset;
    // A box thinner than its margin and band has no core to pick a point from, and std::clamp
    // requires its lower limit not to exceed the upper.
    if (reach < 0) return TriggerShapeTest::Verdict::Unsure;
    // Clamping each axis gives the nearest point of the core: with a reach of 0.9, a centre at 2
    // becomes 0.9 and one at 0.3 stays.
    point[i] = std::clamp(centre[i], -reach, reach);
  }
  return DeepInside(point, other, centre, basis, band) ? TriggerShapeTest::Verdict::Overlap
                                                       : TriggerShapeTest::Verdict::Unsure;
}

}  // namespace

TriggerShapeTest::TriggerShapeTest(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner)
    : btCollisionAlgorithm(info), inner_(inner) {}

TriggerShapeTest::~TriggerShapeTest() {
  inner_->~btCollisionAlgorithm();
  m_dispatcher->freeCollisionAlgorithm(inner_);
}

bool TriggerShapeTest::Covers(const btCollisionShape* a, const btCollisionShape* b) {
  // One side must be a box because AgainstBox works in a box's frame; two spheres, for example,
  // always go to Bullet.
  return Settles(a) && Settles(b) && (IsBox(a) || IsBox(b));
}

btCollisionAlgorithm* TriggerShapeTest::Wrap(ContactDispatcher& dispatcher, btCollisionAlgorithm* inner) {
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
  return new (dispatcher.TakeShapeTestMemory()) TriggerShapeTest(info, inner);
}

TriggerShapeTest::Verdict TriggerShapeTest::Decide(const btCollisionShape* a, const btTransform& poseA,
                                                   const btCollisionShape* b, const btTransform& poseB,
                                                   btScalar threshold) {
  if (!Covers(a, b)) return Verdict::Unsure;
  Verdict v = Verdict::Unsure;
  if (IsBox(b)) v = AgainstBox(static_cast<const btBoxShape*>(b), poseB, a, poseA, threshold);
  // For two boxes the second view is worth trying, as it brings other axes and another core point.
  // A verdict from the first view stands.
  if (v == Verdict::Unsure && IsBox(a)) v = AgainstBox(static_cast<const btBoxShape*>(a), poseA, b, poseB, threshold);
  return v;
}

void TriggerShapeTest::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
  auto& dispatcher = *static_cast<ContactDispatcher*>(m_dispatcher);
  btPersistentManifold* manifold = dispatcher.SoleManifold(*inner_);
  Verdict v = Verdict::Unsure;
  // Without a manifold there is neither a threshold to decide with nor a place to put a point, so
  // the inner test runs.
  if (tested_ && manifold && dispatcher.settlingTriggers()) {
    assert(manifold->getNumContacts() == 0);
    v = Decide(body0->getCollisionShape(), body0->getWorldTransform(), body1->getCollisionShape(),
               body1->getWorldTransform(), manifold->getContactBreakingThreshold());
  }
  tested_ = true;
  if (v == Verdict::Unsure) {
    inner_->processCollision(body0, body1, info, result);
    return;
  }
  dispatcher.CountSettled();
#ifndef NDEBUG
  // Bullet's own test finds what the verdict says.
  inner_->processCollision(body0, body1, info, result);
  const int found = manifold->getNumContacts();
  bool overlap = false;
  for (int i = 0; i < found; ++i) overlap = overlap || manifold->getContactPoint(i).getDistance() <= btScalar(0);
  // Points at a positive distance are not enough for Overlap: at least one must touch or
  // penetrate. Apart allows no point at all.
  assert(v == Verdict::Apart ? found == 0 : overlap);
  // Removes the points of the checking run, so that debug and release builds leave the same
  // contents.
  manifold->clearManifold();
#endif
  // The inner algorithm normally names the manifold on the result. As it is skipped here, this
  // must be done before a point is added.
  result->setPersistentManifold(manifold);
  // The normal and position carry no real contact geometry; what counts is that a point exists and
  // its distance is negative. For Apart nothing is added and the manifold stays empty.
  if (v == Verdict::Overlap)
    result->addContactPoint(btVector3(0, 1, 0), body1->getWorldTransform().getOrigin(), kStandInDepth);
}

btScalar TriggerShapeTest::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                 const btDispatcherInfo& info, btManifoldResult* result) {
  return inner_->calculateTimeOfImpact(body0, body1, info, result);
}

void TriggerShapeTest::getAllContactManifolds(btManifoldArray& manifolds) { inner_->getAllContactManifolds(manifolds); }

}  // namespace engine
