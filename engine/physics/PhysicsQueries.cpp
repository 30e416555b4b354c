// Queries against the physics world: raycasts and sphere overlaps, filtered by layer mask and
// trigger rule.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using physics_internal::LayerBit;

// Answers raycasts and sphere overlaps by running Bullet's own tests and turning what they report
// into collider slots. Each query calls Sync first, then hands Bullet a callback that filters
// twice: needsCollision drops whole objects early through QueryMayHit, and addSingleResult maps a
// hit to its slot with ColliderOfHit and checks that slot with QueryAccepts. The second check is
// needed because a compound body can mix layers and triggers among its parts. Results are copied
// out of the colliders_ and bodies_ records after the test has finished.
int PhysicsSystem::ColliderOfHit(const btCollisionObject* o, int childIndex) const {
  if (KindOf(o) == kBody) {
    const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
    return b.compound ? PartCollider(o, childIndex) : SoleCollider(o);
  }
  return SoleCollider(o);
}

// Decides for a single collider. The slot is tested before it is used as an index, so a lookup
// that found nothing may pass a negative one. A mask of 5 holds layers 0 and 2: a collider on
// layer 2 has bit 4 and passes, one on layer 1 has bit 2 and fails. LayerBit gives 0 for a layer
// outside 0..31, so such a collider fails even with a full mask.
bool PhysicsSystem::QueryAccepts(int slot, int layerMask, bool hitTriggers) const {
  if (slot < 0) return false;
  const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
  if (!r.live) return false;
  if (!(static_cast<std::uint32_t>(layerMask) & LayerBit(r.layer))) return false;
  return hitTriggers || !r.trigger;
}

bool PhysicsSystem::QueryMayHit(const btCollisionObject* o, int layerMask, bool hitTriggers) const {
  const int kind = KindOf(o);
  if (kind == kNone) return false;
  if (kind == kBody) {
    const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
    // Guards the read of parts[0] below; a body without colliders has nothing to report.
    if (b.parts.empty()) return false;
    // A compound's parts are told apart per hit.
    return b.compound ? true : QueryAccepts(b.parts[0], layerMask, hitTriggers);
  }
  return QueryAccepts(o->getUserIndex2(), layerMask, hitTriggers);
}

// Collects ray hits in one of two ways. With a null list it keeps only the nearest accepted hit in
// best; with a list it stores each accepted hit and leaves sorting and duplicates to the caller.
struct PhysicsSystem::RayCallback : btCollisionWorld::RayResultCallback {
  struct Hit {
    int slot;
    btScalar fraction;
    btVector3 normal;
    int triangle;
  };
  RayCallback(const PhysicsSystem& s, int m, bool t, std::vector<Hit>* all) : sys(s), mask(m), triggers(t), hits(all) {}

  // Replaces Bullet's group and mask test, so layer and trigger rules alone decide here. A true
  // result for a compound only means that its parts get looked at.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return sys.QueryMayHit(o, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound Bullet puts the child's index in m_triangleIndex, for a mesh the triangle's,
    // and a plain convex shape has no shape info at all, hence -1.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = sys.ColliderOfHit(r.m_collisionObject, index);
    // A refused hit must leave the fraction as it was. Shortening the ray here would hide an
    // acceptable collider behind the refused one.
    if (!sys.QueryAccepts(slot, mask, triggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btCollisionShape* shape = sys.colliders_[static_cast<std::size_t>(slot)].shape.shape.get();
    // The index is a triangle number only on a concave shape; for other shapes -1 is stored, so
    // that a compound's child index is not handed out as a triangle.
    const bool mesh = shape && shape->isConcave();
    const Hit hit{slot, r.m_hitFraction, normal, mesh ? index : -1};
    if (hits) {
      hits->push_back(hit);
      // The fraction stays at its starting value of 1, so Bullet goes on reporting hits along the
      // whole ray, also several from one mesh.
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = hit;
    }
    return m_closestHitFraction;
  }

  const PhysicsSystem& sys;
  int mask;
  bool triggers;
  std::vector<Hit>* hits;
  Hit best{-1, 1, btVector3(0, 0, 0), -1};
};

namespace {

// Clips the ray [0, maxDistance] to the box; false when it misses.
bool ClipRay(const Vector3& o, const Vector3& d, float maxDistance, const btVector3& mn, const btVector3& mx, float& t0,
             float& t1) {
  // Narrows the interval axis by axis. From x = -10 along +x with a box from -2 to 2 and a
  // maxDistance of 100, the x axis gives a = 8 and b = 12, so t0 = 8 and t1 = 12. An origin inside
  // the box keeps t0 at 0, and a box behind the origin gives a negative t1 and so a miss.
  t0 = 0.0f;
  t1 = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = o[axis], dir = d[axis];
    const float lo = mn[axis], hi = mx[axis];
    // A ray parallel to this pair of faces would divide by almost zero. It either lies between
    // them for its whole length or misses.
    if (std::fabs(dir) < 1e-12f) {
      if (origin < lo || origin > hi) return false;
      continue;
    }
    float a = (lo - origin) / dir, b = (hi - origin) / dir;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, RaycastHit* hit) {
  Sync();
  const Vector3 dir = direction.normalized();
  // Written as a negation so that a NaN distance is refused too. An infinite one is allowed, since
  // clipping to the world's box makes the far end finite.
  if (liveColliders_ == 0 || dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  // One unit of room on each side keeps the clipped ends off surfaces that lie right on the edge
  // of the world's box.
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0, t1;
  if (!ClipRay(origin, dir, maxDistance, mn, mx, t0, t1)) return false;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  const btVector3 from = ToBt(origin + dir * t0), to = ToBt(origin + dir * t1);
  RayCallback cb(*this, layerMask, hitTriggers, nullptr);
  world_->rayTest(from, to, cb);
  if (cb.best.slot < 0) return false;
  if (hit) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(cb.best.slot)];
    // Bullet's fraction runs over the clipped segment, not over maxDistance. With t0 = 8, t1 = 12
    // and a fraction of 0.25 the distance from the origin is 8 + 0.25 * 4 = 9.
    const float distance = t0 + cb.best.fraction * (t1 - t0);
    hit->point = origin + dir * distance;
    hit->normal = FromBt(cb.best.normal).normalized();
    hit->distance = distance;
    hit->collider = rec.collider;
    Rigidbody* rb = rec.body >= 0 ? bodies_[static_cast<std::size_t>(rec.body)].rb.get() : nullptr;
    hit->rigidbody.Reset(rb);
    // A collider that belongs to a body reports the body's transform; one without a body reports
    // its own.
    hit->transform.Reset(rb ? &rb->transform() : (rec.collider ? &rec.collider->transform() : nullptr));
    hit->triangleIndex = cb.best.triangle;
  }
  return true;
}

void PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  out.clear();
  Sync();
  const Vector3 dir = direction.normalized();
  if (liveColliders_ == 0 || dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0, t1;
  if (!ClipRay(origin, dir, maxDistance, mn, mx, t0, t1)) return;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  std::vector<RayCallback::Hit> hits;
  RayCallback cb(*this, layerMask, hitTriggers, &hits);
  world_->rayTest(ToBt(origin + dir * t0), ToBt(origin + dir * t1), cb);
  // One hit per collider, its nearest.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.fraction < b.fraction;
  });
  hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.slot == b.slot; }),
             hits.end());
  // The list is in slot order after the duplicates are gone, so it is sorted again by distance.
  // Hits (slot 3, 0.6), (1, 0.4), (3, 0.2) end as (3, 0.2), (1, 0.4). Equal fractions fall back to
  // the serial, which keeps the order independent of how Bullet walked the world.
  std::sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return colliders_[static_cast<std::size_t>(a.slot)].serial < colliders_[static_cast<std::size_t>(b.slot)].serial;
  });
  out.reserve(hits.size());
  for (const auto& h : hits) {
    const ColliderRec& rec = colliders_[static_cast<std::size_t>(h.slot)];
    RaycastHit r;
    r.distance = t0 + h.fraction * (t1 - t0);
    r.point = origin + dir * r.distance;
    r.normal = FromBt(h.normal).normalized();
    r.collider = rec.collider;
    Rigidbody* rb = rec.body >= 0 ? bodies_[static_cast<std::size_t>(rec.body)].rb.get() : nullptr;
    r.rigidbody.Reset(rb);
    r.transform.Reset(rb ? &rb->transform() : (rec.collider ? &rec.collider->transform() : nullptr));
    r.triangleIndex = h.triangle;
    out.push_back(r);
  }
}

struct PhysicsSystem::OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsSystem& s, int m, bool t, const btCollisionObject* q, std::vector<int>& out)
      : sys(s), mask(m), triggers(t), query(q), slots(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == query) return false;
    return sys.QueryMayHit(o, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may also report points that are still a small gap apart; a positive distance is such
    // a gap. Exact touching, at 0, counts as overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe can arrive on either side of the pair, so the object and its child index must both
    // be taken from the other side.
    const bool queryIs0 = w0->getCollisionObject() == query;
    const btCollisionObject* o = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    const int slot = sys.ColliderOfHit(o, queryIs0 ? index1 : index0);
    if (sys.QueryAccepts(slot, mask, triggers)) slots.push_back(slot);
    return 0;
  }

  const PhysicsSystem& sys;
  int mask;
  bool triggers;
  const btCollisionObject* query;
  std::vector<int>& slots;
};

void PhysicsSystem::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                  std::vector<Collider*>& out) {
  out.clear();
  Sync();
  // The negated test refuses negative and NaN radii. Zero is allowed and raised to 1e-5 below,
  // which makes it a test of practically a single point.
  if (liveColliders_ == 0 || !(radius >= 0.0f)) return;
  const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                          : triggers == QueryTriggerInteraction::Collide;
  btSphereShape sphere(std::max(radius, 1e-5f));
  btCollisionObject probe;
  // Not one of ours: no side, no restless mark, no list of manifolds.
  probe.setUserIndex(kNone);
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  std::vector<int> slots;
  OverlapCallback cb(*this, layerMask, hitTriggers, &probe, slots);
  world_->contactTest(&probe, cb);
  // A collider is pushed once per contact point. Sorting by serial brings its repeats together, as
  // unique() needs, and gives the result a steady order.
  std::sort(slots.begin(), slots.end(), [&](int a, int b) {
    return colliders_[static_cast<std::size_t>(a)].serial < colliders_[static_cast<std::size_t>(b)].serial;
  });
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  out.reserve(slots.size());
  for (int s : slots)
    if (Collider* c = colliders_[static_cast<std::size_t>(s)].collider.get()) out.push_back(c);
}

}  // namespace engine
