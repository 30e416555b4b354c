/*
 * Each frame while shaking, Update takes a random step and then, if there is a target, a homing
 * step; ShakeToTarget switches this on and nothing here switches it off.
 */
#include "field/TrashUnit.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

NZ_DEFINE_COMPONENT(TrashUnit) {
  t.Field("shakeSpeed", &TrashUnit::shakeSpeed)
      .Field("shakeIntensity", &TrashUnit::shakeIntensity)
      .Field("moveSpeed", &TrashUnit::moveSpeed)
      .Field("isShaking", &TrashUnit::isShaking)
      .Field("target", &TrashUnit::target);
}

void TrashUnit::ShakeToTarget(engine::Transform* t) {
  target = t;
  isShaking = true;
}

void TrashUnit::Start() { originPosition = transform().position(); }

void TrashUnit::Update() {
  if (!isShaking) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 position = transform().position();
  // The random point is taken around the current position, and shakeSpeed * dt caps the step, so a
  // large shakeIntensity cannot make the piece jump.
  transform().SetPosition(
      Vector3::MoveTowards(position, position + engine::Random::insideUnitSphere() * shakeIntensity, shakeSpeed * dt));
  // Without a target it only shakes.
  if (!target) return;
  // Measured after the shake step, so the homing direction already corrects for it.
  dir = target->position() - transform().position();
  transform().Translate(dir.normalized() * moveSpeed * dt, engine::Space::Self);
}
