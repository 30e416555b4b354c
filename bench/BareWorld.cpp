/*
 * Sets up a plain Bullet world to be timed beside the game's. ShapeOf and Box make shapes the
 * world object keeps, AddStatic places them as sleeping parts, and Split::Report turns the summed
 * times into counters.
 */
#include "bench/BareWorld.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {
btVector3 Bt(const engine::Vector3& v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

BareWorld::BareWorld() {
  world_.setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes bounds for active objects only, so sleeping static parts add no such
  // work to a step.
  world_.setForceUpdateAllAabbs(false);
}

BareWorld::~BareWorld() {
  // statics_ is destroyed before world_, which would otherwise be left with pointers to deleted
  // objects.
  for (auto& s : statics_) world_.removeCollisionObject(s.get());
}

btTransform BareWorld::Pose(const engine::Transform& t) {
  const engine::Quaternion q = t.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.position()));
}

btCollisionShape* BareWorld::ShapeOf(const engine::Collider& c) {
  const engine::Vector3 s = engine::Collider::ShapeScale(c.transform());
  btCollisionShape* shape = nullptr;
  // Bullet takes half sizes for a box, so size 2 at scale 3 gives 3. Its capsule height runs
  // between the cap centres: height 2 with radius 0.5 gives 1.
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c))
    shape = new btBoxShape(Bt(engine::Vector3::Scale(box->size(), s) * 0.5f));
  else if (auto* ball = dynamic_cast<const engine::SphereCollider*>(&c))
    shape = new btSphereShape(ball->radius() * std::max(s.x, std::max(s.y, s.z)));
  else if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c))
    shape = new btCapsuleShape(cap->radius(), cap->height() - 2 * cap->radius());
  if (shape) shapes_.emplace_back(shape);
  return shape;
}

btCollisionShape* BareWorld::Box(float x, float y, float z) {
  shapes_.emplace_back(new btBoxShape(btVector3(x / 2, y / 2, z / 2)));
  return shapes_.back().get();
}

void BareWorld::Split::Report(benchmark::State& state, const char* oursName) const {
  const double n = static_cast<double>(state.iterations());
  // Seconds become milliseconds per iteration: 0.5 s over 100 iterations reports 5.
  state.counters[oursName] = ours / n * 1e3;
  state.counters["bullet_ms"] = bare / n * 1e3;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0.0;
}

void BareWorld::AddStatic(btCollisionShape* shape, const btTransform& pose, float friction) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(shape);
  obj->setWorldTransform(pose);
  obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  obj->setFriction(friction);
  obj->forceActivationState(ISLAND_SLEEPING);
  world_.addCollisionObject(obj.get());
  statics_.push_back(std::move(obj));
}
