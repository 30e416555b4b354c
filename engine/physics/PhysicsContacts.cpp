// Contacts and triggers: which pairs Bullet tests, the step's overlaps diffed into enter / stay /
// exit, and their delivery to the components of both sides.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using physics_internal::LayerBit;

namespace {

constexpr unsigned kContactCallbacks[] = {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit,
                                          Component::kCollisionEnter, Component::kCollisionExit};

bool Doomed(const Collider& c) {
  // Nothing anywhere is set to be destroyed: no parent walk.
  if (Object::pendingDestroys() == 0) return false;
  if (c.IsDestroyPending()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().IsDestroyPending()) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pairs and events

bool PhysicsSystem::LayersCollide(std::uint32_t a, std::uint32_t b) const {
  while (a) {
    const int i = __builtin_ctz(a);
    if (matrix_[i] & b) return true;
    a &= a - 1;
  }
  return false;
}

namespace {

// The user pointer of an object: side flags in bits 0-7, sole collider + 1 in bits 8-31, body + 1
// in bits 32-63.
constexpr std::uintptr_t kDynamic = 1, kTrigger = 2, kDetect = 4, kEmpty = 8, kCompound = 16;
// The collection number kept in an object's user index, above its kind.
constexpr unsigned kStampMask = 0x3fffffffu;

std::uintptr_t PackedOf(const btCollisionObject* o) { return reinterpret_cast<std::uintptr_t>(o->getUserPointer()); }

}  // namespace

PhysicsSystem::Side PhysicsSystem::SideFromRecords(const btCollisionObject* o) const {
  const int slot = o->getUserIndex2();
  switch (KindOf(o)) {
    case kStatic: {
      const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
      return {-1, false, r.trigger, true, false, LayerBit(r.layer)};
    }
    case kFollower: {
      const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
      const BodyRec& b = bodies_[static_cast<std::size_t>(r.body)];
      return {r.body, b.dynamic, true, b.detect, false, LayerBit(r.layer)};
    }
    case kBody: {
      const BodyRec& b = bodies_[static_cast<std::size_t>(slot)];
      return {slot, b.dynamic, b.triggerBody, b.detect, b.parts.empty(), b.layers};
    }
    default: return {-1, false, false, false, true, 0};
  }
}

int PhysicsSystem::SoleColliderFromRecords(const btCollisionObject* o) const {
  switch (KindOf(o)) {
    case kStatic:
    case kFollower: return o->getUserIndex2();
    case kBody: {
      const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
      return b.parts.size() == 1 ? b.parts[0] : -1;
    }
    default: return -1;
  }
}

void PhysicsSystem::PackSide(btCollisionObject* o) {
  const Side s = SideFromRecords(o);
  std::uintptr_t bits = (s.dynamic ? kDynamic : 0) | (s.trigger ? kTrigger : 0) | (s.detect ? kDetect : 0) |
                        (s.empty ? kEmpty : 0);
  if (KindOf(o) == kBody && bodies_[static_cast<std::size_t>(o->getUserIndex2())].compound) bits |= kCompound;
  bits |= static_cast<std::uintptr_t>(static_cast<std::uint32_t>(SoleColliderFromRecords(o) + 1) & 0xffffffu) << 8;
  bits |= static_cast<std::uintptr_t>(static_cast<std::uint32_t>(s.body + 1)) << 32;
  o->setUserPointer(reinterpret_cast<void*>(bits));
  o->setUserIndex3(static_cast<int>(s.layers));
  kindsChanged_ = true;
  MarkRestless(o);
}

void PhysicsSystem::PackBodySides(BodyRec& rec) {
  if (rec.body) PackSide(rec.body.get());
  for (int s : rec.colliders) {
    ColliderRec& cr = colliders_[static_cast<std::size_t>(s)];
    if (cr.role == Role::Follower && cr.object) PackSide(cr.object.get());
  }
}

PhysicsSystem::Side PhysicsSystem::SideOf(const btCollisionObject* o) const {
  const std::uintptr_t bits = PackedOf(o);
  const Side s{static_cast<int>(bits >> 32) - 1,
               (bits & kDynamic) != 0,
               (bits & kTrigger) != 0,
               (bits & kDetect) != 0,
               KindOf(o) == kNone || (bits & kEmpty) != 0,
               static_cast<std::uint32_t>(o->getUserIndex3())};
#ifndef NDEBUG
  const Side r = SideFromRecords(o);
  assert(s.body == r.body && s.dynamic == r.dynamic && s.trigger == r.trigger && s.detect == r.detect &&
         s.empty == r.empty && s.layers == r.layers);
#endif
  return s;
}

void PhysicsSystem::MarkRestless(const btCollisionObject* o) {
  if (const std::uint32_t* touched = TouchedAt(o)) *const_cast<std::uint32_t*>(touched) = stepId_ + 1u;
  MarkPointsChanged(o);
}

void PhysicsSystem::MarkPointsChanged(const btCollisionObject* o) {
  const unsigned next = (stepId_ + 1u) & kStampMask;
  if (KindOf(o) == kNone || (static_cast<unsigned>(o->getUserIndex()) >> 2) == next) return;
  // Our objects are never const; Bullet hands them out as such.
  const_cast<btCollisionObject*>(o)->setUserIndex(static_cast<int>(static_cast<unsigned>(KindOf(o)) | (next << 2)));
  restless_.push_back(o);
}

bool PhysicsSystem::Restless(const btCollisionObject* o) const {
  return o->isActive() || (static_cast<unsigned>(o->getUserIndex()) >> 2) == (stepId_ & kStampMask);
}

bool PhysicsSystem::AppendManifolds(const btCollisionObject* o, btAlignedObjectArray<btPersistentManifold*>& out) const {
  const int* head = ManifoldsOf(o);
  if (!head) return false;
  for (int link = *head; link >= 0;) {
    const ManifoldLink& l = links_[static_cast<std::size_t>(link)];
    out.push_back(l.manifold);
    link = l.next[l.manifold->getBody0() == o ? 0 : 1];
  }
  return true;
}

// A manifold's link is kept in its companion id A (Bullet's discrete world leaves it unused).
void PhysicsSystem::ManifoldMade(btPersistentManifold* m) {
  int link;
  if (!freeLinks_.empty()) {
    link = freeLinks_.back();
    freeLinks_.pop_back();
  } else {
    link = static_cast<int>(links_.size());
    links_.emplace_back();
  }
  ManifoldLink& l = links_[static_cast<std::size_t>(link)];
  l.manifold = m;
  m->m_companionIdA = link;
  const btCollisionObject* objects[2] = {m->getBody0(), m->getBody1()};
  assert(objects[0] != objects[1]);
  for (int side = 0; side < 2; ++side) {
    l.prev[side] = l.next[side] = -1;
    int* head = ManifoldsOf(objects[side]);
    if (!head) continue;
    if (*head >= 0) {
      ManifoldLink& first = links_[static_cast<std::size_t>(*head)];
      first.prev[first.manifold->getBody0() == objects[side] ? 0 : 1] = link;
    }
    l.next[side] = *head;
    *head = link;
  }
}

void PhysicsSystem::ManifoldReleased(btPersistentManifold* m) {
  const int link = m->m_companionIdA;
  assert(link >= 0 && link < static_cast<int>(links_.size()) && links_[static_cast<std::size_t>(link)].manifold == m);
  ManifoldLink& l = links_[static_cast<std::size_t>(link)];
  const btCollisionObject* objects[2] = {m->getBody0(), m->getBody1()};
  for (int side = 0; side < 2; ++side) {
    int* head = ManifoldsOf(objects[side]);
    if (!head) continue;
    auto sideIn = [&](int other) {
      return links_[static_cast<std::size_t>(other)].manifold->getBody0() == objects[side] ? 0 : 1;
    };
    if (l.prev[side] >= 0)
      links_[static_cast<std::size_t>(l.prev[side])].next[sideIn(l.prev[side])] = l.next[side];
    else
      *head = l.next[side];
    if (l.next[side] >= 0) links_[static_cast<std::size_t>(l.next[side])].prev[sideIn(l.next[side])] = l.prev[side];
  }
  l = ManifoldLink();
  m->m_companionIdA = -1;
  freeLinks_.push_back(link);
}

bool PhysicsSystem::QuietObject(const btCollisionObject* o) const {
  return !o->isActive() && (static_cast<unsigned>(o->getUserIndex()) >> 2) != (stepId_ & kStampMask);
}

bool PhysicsSystem::Unchanged(const btCollisionObject* o) const { return !o->isActive() && Untouched(o); }

bool PhysicsSystem::Untouched(const btCollisionObject* o) const {
  // Every change to an object's shape, pose or side marks it, structure and layer changes
  // included (those rebuild the object, or mark it when they change its side).
  const std::uint32_t* touched = TouchedAt(o);
  return touched && *touched != stepId_ + 1u;
}

bool PhysicsSystem::Quiet(const btCollisionObject* a, const btCollisionObject* b) const {
  // Neither a trigger side: then the pair is solid (had it stopped counting, the change would
  // have marked a side restless and the step emptied its points).
  if (!QuietObject(a) || !QuietObject(b)) return false;
  if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
  assert(Classify(a, b) == PairKind::Solid);
  return true;
}

bool PhysicsSystem::BroadphaseAccepts(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (sa.empty || sb.empty) return false;
  if (sa.body < 0 && sb.body < 0) return false;  // static against static never counts
  return sa.body != sb.body;                     // nor a body against itself
}

PhysicsSystem::PairKind PhysicsSystem::Classify(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (sa.empty || sb.empty || !sa.detect || !sb.detect) return PairKind::None;
  if (!LayersCollide(sa.layers, sb.layers)) return PairKind::None;
  if (sa.trigger || sb.trigger) return sa.body >= 0 || sb.body >= 0 ? PairKind::Trigger : PairKind::None;
  return sa.dynamic || sb.dynamic ? PairKind::Solid : PairKind::None;
}

int PhysicsSystem::SoleCollider(const btCollisionObject* o) const {
  const int sole = static_cast<int>((PackedOf(o) >> 8) & 0xffffffu) - 1;
  assert(sole == SoleColliderFromRecords(o));
  return sole;
}

int PhysicsSystem::PartCollider(const btCollisionObject* o, int childIndex) const {
  if (KindOf(o) != kBody) return SoleCollider(o);
  const BodyRec& b = bodies_[static_cast<std::size_t>(o->getUserIndex2())];
  if (!b.compound) return b.parts.size() == 1 ? b.parts[0] : -1;
  if (childIndex < 0 || childIndex >= static_cast<int>(b.parts.size())) return -1;
  return b.parts[static_cast<std::size_t>(childIndex)];
}

const btCollisionObject* PhysicsSystem::ObjectOfSlot(int slot) const {
  const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
  if (r.object) return r.object.get();
  return r.body >= 0 ? bodies_[static_cast<std::size_t>(r.body)].body.get() : nullptr;
}

bool PhysicsSystem::Alive(int slot, std::uint32_t epoch) const {
  if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return false;
  const ColliderRec& r = colliders_[static_cast<std::size_t>(slot)];
  return r.live && r.epoch == epoch;
}

PhysicsSystem::Event PhysicsSystem::PairEvent(const ColliderRec& r0, int slot0, std::uint32_t epoch0,
                                              const ColliderRec& r1, int slot1, std::uint32_t epoch1, EventType type,
                                              bool trigger) {
  const bool firstIs0 = r0.serial < r1.serial;
  Event ev;
  ev.serialA = firstIs0 ? r0.serial : r1.serial;
  ev.serialB = firstIs0 ? r1.serial : r0.serial;
  ev.slotA = firstIs0 ? slot0 : slot1;
  ev.slotB = firstIs0 ? slot1 : slot0;
  ev.epochA = firstIs0 ? epoch0 : epoch1;
  ev.epochB = firstIs0 ? epoch1 : epoch0;
  ev.type = type;
  ev.trigger = trigger;
  return ev;
}

void PhysicsSystem::CollectAround(const btCollisionObject* o) {
  const int* head = ManifoldsOf(o);
  if (!head) return;
  // Its colliders' pairs are looked at again (the others stand).
  const std::size_t slot = static_cast<std::size_t>(o->getUserIndex2());
  if (KindOf(o) == kBody) {
    for (int s : bodies_[slot].parts) restlessAt_[static_cast<std::size_t>(s)] = stepId_;
  } else {
    restlessAt_[slot] = stepId_;
  }
  for (int link = *head; link >= 0;) {
    const ManifoldLink& l = links_[static_cast<std::size_t>(link)];
    btPersistentManifold* m = l.manifold;
    const int side = m->getBody0() == o ? 0 : 1;
    link = l.next[side];
    if (m->getNumContacts() == 0) continue;
    if (side == 1 && Restless(m->getBody0())) continue;
    CollectManifold(m);
  }
}

void PhysicsSystem::CollectEvents(bool pointsKept) {
  ++stepId_;
  // Solid contacts of two quiet objects are as Bullet left them at the last collection, and so
  // are the pairs they made: those manifolds are skipped and those pairs stand.
  const bool mayKeep = !restlessAll_;
  restlessAll_ = false;
  events_.clear();
  contacts_.clear();
  restlessNow_.swap(restless_);
  restless_.clear();
  // Trigger pairs of two quiet objects kept their points too: then only restless objects'
  // manifolds are visited, and quiet trigger pairs stay as they were, reporting again.
  const bool indexed = mayKeep && pointsKept;
  if (indexed) {
    if (restlessAt_.size() < colliders_.size()) restlessAt_.resize(colliders_.size(), 0u);
    for (const btCollisionObject* o : restlessNow_) CollectAround(o);
    // The awake bodies not marked (those marked were just visited).
    for (int slot : awake_) {
      const BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
      if (!rec.live || !rec.inWorld) continue;
      const btCollisionObject* o = rec.body.get();
      if (o->isActive() && (static_cast<unsigned>(o->getUserIndex()) >> 2) != (stepId_ & kStampMask)) CollectAround(o);
    }
#ifndef NDEBUG
    // What a walk over every manifold would take: each object it makes restless was visited.
    std::vector<const btCollisionObject*> marked(restlessNow_);
    std::sort(marked.begin(), marked.end());
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
      for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
        if ((static_cast<unsigned>(o->getUserIndex()) >> 2) == (stepId_ & kStampMask))
          assert(std::binary_search(marked.begin(), marked.end(), o));
        if (o->isActive()) assert(KindOf(o) == kBody && bodies_[static_cast<std::size_t>(o->getUserIndex2())].listed);
      }
    }
#endif
  } else {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      if (mayKeep && Quiet(m->getBody0(), m->getBody1())) continue;
      CollectManifold(m);
    }
  }
  restlessNow_.clear();
  // Pairs not seen this step have ended. Walking backwards, RemoveAt only moves seen entries.
  for (int i = pairs_.size() - 1; i >= 0; --i) {
    PairTable::Entry& e = pairs_[i];
    if (e.lastStep == stepId_) continue;
    const int lo = PairTable::LowSlot(e.key), hi = PairTable::HighSlot(e.key);
    assert(!mayKeep || (e.objectLow == ObjectOfSlot(lo) && e.objectHigh == ObjectOfSlot(hi)));
    if (indexed) {
      // With nothing rebuilt since, the pair's objects are its colliders' own: restless ones had
      // their colliders marked.
      const bool quiet = restlessAt_[static_cast<std::size_t>(lo)] != stepId_ &&
                         restlessAt_[static_cast<std::size_t>(hi)] != stepId_;
      assert(quiet == (QuietObject(ObjectOfSlot(lo)) && QuietObject(ObjectOfSlot(hi))));
      assert(!quiet || e.trigger || Quiet(ObjectOfSlot(lo), ObjectOfSlot(hi)));
      if (quiet && !e.trigger) continue;
      if (quiet && Alive(lo, e.epochLow) && Alive(hi, e.epochHigh)) {
        // Its manifold was not visited: the same points overlap as at the last collection.
        e.lastStep = stepId_;
        events_.push_back(PairEvent(colliders_[static_cast<std::size_t>(lo)], lo, e.epochLow,
                                    colliders_[static_cast<std::size_t>(hi)], hi, e.epochHigh, EventType::Stay, true));
        continue;
      }
    } else if (mayKeep && !e.trigger) {
      // Nothing was rebuilt since the pair was last seen: its objects are its colliders' own.
      const btCollisionObject* a = ObjectOfSlot(lo);
      const btCollisionObject* b = ObjectOfSlot(hi);
      if (a && b && Quiet(a, b)) continue;
    }
    if (Alive(lo, e.epochLow) && Alive(hi, e.epochHigh)) {
      events_.push_back(PairEvent(colliders_[static_cast<std::size_t>(lo)], lo, e.epochLow,
                                  colliders_[static_cast<std::size_t>(hi)], hi, e.epochHigh, EventType::Exit, e.trigger));
    }
    pairs_.RemoveAt(i);
  }
  // What is awake now may have moved before the next collection.
  for (int slot : moved_) {
    const BodyRec& rec = bodies_[static_cast<std::size_t>(slot)];
    if (rec.live && rec.body) MarkRestless(rec.body.get());
  }
}

void PhysicsSystem::CollectManifold(btPersistentManifold* m) {
  const int n = m->getNumContacts();
  if (n == 0) return;
  const btCollisionObject* o0 = m->getBody0();
  const btCollisionObject* o1 = m->getBody1();
  auto isCompound = [](const btCollisionObject* o) {
    return KindOf(o) == kBody && (PackedOf(o) & kCompound) != 0;
  };
  const bool compound0 = isCompound(o0), compound1 = isCompound(o1);
  if (!compound0 && !compound1) {
    ReportPair(SoleCollider(o0), SoleCollider(o1), m, (1u << n) - 1u);
    return;
  }
  struct Found {
    int c0, c1;
    unsigned mask;
  } found[MANIFOLD_CACHE_SIZE];
  int count = 0;
  for (int j = 0; j < n; ++j) {
    const btManifoldPoint& p = m->getContactPoint(j);
    const int c0 = compound0 ? PartCollider(o0, p.m_index0) : SoleCollider(o0);
    const int c1 = compound1 ? PartCollider(o1, p.m_index1) : SoleCollider(o1);
    int k = 0;
    while (k < count && (found[k].c0 != c0 || found[k].c1 != c1)) ++k;
    if (k == count) found[count++] = {c0, c1, 0u};
    found[k].mask |= 1u << j;
  }
  for (int k = 0; k < count; ++k) ReportPair(found[k].c0, found[k].c1, m, found[k].mask);
}

void PhysicsSystem::ReportPair(int slot0, int slot1, btPersistentManifold* m, unsigned pointMask) {
  if (slot0 < 0 || slot1 < 0 || slot0 == slot1) return;
  const ColliderRec& r0 = colliders_[static_cast<std::size_t>(slot0)];
  const ColliderRec& r1 = colliders_[static_cast<std::size_t>(slot1)];
  if (!r0.live || !r1.live) return;
  const bool trigger = r0.trigger || r1.trigger;
  if (!LayersCollide(LayerBit(r0.layer), LayerBit(r1.layer))) return;
  if (trigger) {
    if (r0.body < 0 && r1.body < 0) return;
    bool overlap = false;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if ((pointMask >> j) & 1u)
        if (m->getContactPoint(j).getDistance() <= 0.0f) overlap = true;
    if (!overlap) return;
  } else {
    auto dynamic = [&](int body) { return body >= 0 && bodies_[static_cast<std::size_t>(body)].dynamic; };
    if (!dynamic(r0.body) && !dynamic(r1.body)) return;
  }

  const std::uint64_t key = PairTable::Key(slot0, slot1);
  const int lo = PairTable::LowSlot(key), hi = PairTable::HighSlot(key);
  const std::uint32_t epochLo = colliders_[static_cast<std::size_t>(lo)].epoch;
  const std::uint32_t epochHi = colliders_[static_cast<std::size_t>(hi)].epoch;
  assert(ObjectOfSlot(lo) == (lo == slot0 ? m->getBody0() : m->getBody1()));
  assert(ObjectOfSlot(hi) == (lo == slot0 ? m->getBody1() : m->getBody0()));
  // The pair this manifold last reported is kept in its companion id B (Bullet leaves it unused),
  // and found there again while the table has not moved it.
  int index = m->m_companionIdB;
  if (index < 0 || index >= pairs_.size() || pairs_[index].key != key) index = pairs_.Find(key);
  if (index >= 0) m->m_companionIdB = index;
  bool enter = false;
  if (index >= 0 && pairs_[index].epochLow == epochLo && pairs_[index].epochHigh == epochHi) {
    PairTable::Entry& e = pairs_[index];
    if (e.lastStep == stepId_) return;  // already seen through another manifold
    e.lastStep = stepId_;
#ifndef NDEBUG
    e.objectLow = ObjectOfSlot(lo);
    e.objectHigh = ObjectOfSlot(hi);
#endif
    if (e.trigger != trigger) {
      // Switching between trigger and solid ends one kind quietly and begins the other.
      e.trigger = trigger;
      enter = true;
    } else if (!trigger) {
      return;
    }
  } else {
    PairTable::Entry e;
    e.key = key;
    e.epochLow = epochLo;
    e.epochHigh = epochHi;
    e.lastStep = stepId_;
    e.trigger = trigger;
#ifndef NDEBUG
    e.objectLow = ObjectOfSlot(lo);
    e.objectHigh = ObjectOfSlot(hi);
#endif
    if (index >= 0)
      pairs_[index] = e;
    else
      m->m_companionIdB = pairs_.Insert(e);
    enter = true;
  }

  const bool firstIs0 = r0.serial < r1.serial;
  Event ev = PairEvent(r0, slot0, r0.epoch, r1, slot1, r1.epoch, EventType::Enter, trigger);
  if (enter) {
    if (!trigger) {
      auto velocity = [&](int body) {
        return body >= 0 ? bodies_[static_cast<std::size_t>(body)].preVelocity : Vector3();
      };
      const Vector3 v0 = velocity(r0.body), v1 = velocity(r1.body);
      ev.relativeVelocity = firstIs0 ? v0 - v1 : v1 - v0;
      ev.contactBegin = static_cast<int>(contacts_.size());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        if (!((pointMask >> j) & 1u)) continue;
        const btManifoldPoint& p = m->getContactPoint(j);
        // Bullet's normal points from body 1 toward body 0.
        Vector3 normal = FromBt(p.m_normalWorldOnB);
        if (!firstIs0) normal = -normal;
        contacts_.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal, p.getDistance()});
      }
      ev.contactCount = static_cast<int>(contacts_.size()) - ev.contactBegin;
    }
    events_.push_back(ev);
  }
  if (trigger) {
    ev.type = EventType::Stay;
    ev.contactCount = 0;
    events_.push_back(ev);
  }
}

void PhysicsSystem::Deliver() {
  if (events_.empty()) return;
  std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    if (a.serialA != b.serialA) return a.serialA < b.serialA;
    if (a.serialB != b.serialB) return a.serialB < b.serialB;
    return a.type < b.type;
  });
  delivering_ = true;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    std::uint64_t checkedAt = ~std::uint64_t(0);
    DeliverSide(e, true, checkedAt);
    DeliverSide(e, false, checkedAt);
  }
  delivering_ = false;
}

void PhysicsSystem::DeliverSide(const Event& e, bool sideA, std::uint64_t& checkedAt) {
  const int self = sideA ? e.slotA : e.slotB;
  const int other = sideA ? e.slotB : e.slotA;
  const std::uint32_t selfEpoch = sideA ? e.epochA : e.epochB;
  const std::uint32_t otherEpoch = sideA ? e.epochB : e.epochA;
  const unsigned callback = e.trigger ? (e.type == EventType::Enter  ? Component::kTriggerEnter
                                         : e.type == EventType::Stay ? Component::kTriggerStay
                                                                     : Component::kTriggerExit)
                                      : (e.type == EventType::Enter  ? Component::kCollisionEnter
                                         : e.type == EventType::Exit ? Component::kCollisionExit
                                                                     : 0u);
  for (int pass = 0; pass < 2; ++pass) {
    // Both sides' checks hold as long as no callback ran since they last passed.
    if (checkedAt != callbacks_ && (!Alive(self, selfEpoch) || !Alive(other, otherEpoch))) return;
    Collider* selfCollider = colliders_[static_cast<std::size_t>(self)].collider.get();
    Collider* otherCollider = colliders_[static_cast<std::size_t>(other)].collider.get();
    if (checkedAt != callbacks_) {
      if (!selfCollider || !otherCollider || Doomed(*selfCollider) || Doomed(*otherCollider)) return;
      checkedAt = callbacks_;
    }
    SceneObject* target = &selfCollider->gameObject();
    ContactHandlers* handlers = &colliders_[static_cast<std::size_t>(self)].handlers;
    if (pass == 1) {
      const int body = colliders_[static_cast<std::size_t>(self)].body;
      Rigidbody* rb = body >= 0 ? bodies_[static_cast<std::size_t>(body)].rb.get() : nullptr;
      if (!rb || &rb->gameObject() == target) return;
      target = &rb->gameObject();
      handlers = &bodies_[static_cast<std::size_t>(body)].handlers;
    }
    // None of the target's components takes this callback: nothing to deliver or check.
    if (handlers->object == target->InstanceId() && handlers->stamp == target->componentsStamp() &&
        !(handlers->callbacks & callback))
      continue;
    if (!e.trigger) {
      const int otherBody = colliders_[static_cast<std::size_t>(other)].body;
      Rigidbody* otherRb = otherBody >= 0 ? bodies_[static_cast<std::size_t>(otherBody)].rb.get() : nullptr;
      collision_.Reset(otherCollider, otherRb, sideA ? e.relativeVelocity : -e.relativeVelocity);
      auto& points = collision_.mutableContacts();
      for (int k = 0; k < e.contactCount; ++k) {
        const RawContact& raw = contacts_[static_cast<std::size_t>(e.contactBegin + k)];
        points.push_back({raw.point, sideA ? raw.normal : -raw.normal, raw.separation, Ref<Collider>(selfCollider),
                          Ref<Collider>(otherCollider)});
      }
    }
    if (!target->activeInHierarchy()) continue;
    Ref<SceneObject> targetRef(target);
    const std::size_t count = target->components().size();
    // Only a callback changes what the checks read: they run again after each one. Until then the
    // target stays active, so a component's own switch tells whether it is active and enabled.
    bool check = false;
    // Which callbacks the target's components may take, all of them, enabled or not: kept after a
    // walk that called none, for as long as the target keeps its components (a component only
    // ever stops taking a callback).
    const std::uint64_t walkFrom = callbacks_;
    unsigned taken = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (check) {
        // Any earlier callback may have switched off or removed either side.
        if (!targetRef || !target->activeInHierarchy()) break;
        if (!Alive(self, selfEpoch) || !Alive(other, otherEpoch)) return;
        otherCollider = colliders_[static_cast<std::size_t>(other)].collider.get();
        if (!otherCollider || Doomed(*otherCollider)) return;
        check = false;
      }
      if (i >= target->components().size()) break;
      Component* comp = target->components()[i].get();
      for (unsigned kind : kContactCallbacks)
        if (comp->HandlesContact(kind)) taken |= kind;
      if (!comp->enabled() || comp->IsDestroyPending() || !comp->HandlesContact(callback)) continue;
      check = true;
      ++callbacks_;
      if (e.trigger) {
        switch (e.type) {
          case EventType::Enter: comp->OnTriggerEnter(*otherCollider); break;
          case EventType::Stay: comp->OnTriggerStay(*otherCollider); break;
          case EventType::Exit: comp->OnTriggerExit(*otherCollider); break;
        }
      } else {
        switch (e.type) {
          case EventType::Enter: comp->OnCollisionEnter(collision_); break;
          case EventType::Stay: break;
          case EventType::Exit: comp->OnCollisionExit(collision_); break;
        }
      }
    }
    if (callbacks_ == walkFrom) *handlers = {target->InstanceId(), target->componentsStamp(), taken};
  }
}


}  // namespace engine
