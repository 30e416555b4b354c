/*
 * Moves the pet towards its follow point each frame, faster the further it lags behind. Start
 * places it on the point, and InitFollowPoint can do so again when the point changes.
 */
#include "state/PetUnit.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

NZ_DEFINE_COMPONENT(PetUnit) {
  t.Field("maxSpeed", &PetUnit::maxSpeed)
      .Field("maxDistance", &PetUnit::maxDistance)
      .Field("followPoint", &PetUnit::followPoint)
      .Method("PetFunctionStart", &PetUnit::PetFunctionStart)
      .Method("PetFunctionStop", &PetUnit::PetFunctionStop);
}

void PetUnit::InitFollowPoint(engine::Transform* point, bool updatePos) {
  followPoint = point;
  if (updatePos) ForceUpdatePosition();
}

void PetUnit::ForceUpdatePosition() {
  if (engine::Transform* p = followPoint.get()) transform().SetPositionAndRotation(p->position(), p->rotation());
}

void PetUnit::PetFunctionStart() { StopAllRoutines(); }

void PetUnit::PetFunctionStop() { StopAllRoutines(); }

void PetUnit::Start() { ForceUpdatePosition(); }

void PetUnit::Update() {
  engine::Transform* p = followPoint.get();
  // Without a follow point the pet stays where it is.
  if (!p) return;
  engine::Transform& t = transform();
  const float lag = engine::Vector3::Distance(t.position(), p->position());
  // With the default values a lag of 1.5 gives speed 2. A maxDistance of 0 skips the division and
  // uses maxSpeed.
  curveSpeed = engine::Mathf::Lerp(0.0f, maxSpeed, maxDistance > 0 ? lag / maxDistance : 1.0f);
  const float dt = engine::Time::deltaTime();
  // The speed scales a fraction of the gap: speed 2 over 0.02 seconds closes 4% of it.
  t.SetPosition(engine::Vector3::Lerp(t.position(), p->position(), curveSpeed * dt));
  t.SetRotation(engine::Quaternion::Lerp(t.rotation(), p->rotation(), dt));
}
