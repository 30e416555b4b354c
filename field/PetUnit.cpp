/*
 * Eases the pet after its follow point each frame and runs its timed work in routines beside that
 * movement. PetFunctionStart picks one routine from the pet manager's values, and PetFunctionStop
 * ends it; the following goes on either way.
 */
#include "field/PetUnit.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "field/PlayerController.h"
#include "state/PetManager.h"

NZ_DEFINE_COMPONENT(PetUnit) {
  t.Field("maxSpeed", &PetUnit::maxSpeed)
      .Field("maxDistance", &PetUnit::maxDistance)
      .Field("followPoint", &PetUnit::followPoint)
      .Method("ForceUpdatePosition", &PetUnit::ForceUpdatePosition)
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

void PetUnit::PetFunctionStart() {
  // Stopping first keeps a repeated call from leaving two work routines running side by side.
  StopAllRoutines();
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  if (pets->PetAutoSell() > 0)
    StartRoutine(AutoSell());
  else if (pets->PetAutoProps() > 0)
    StartRoutine(AutoProps());
}

void PetUnit::PetFunctionStop() { StopAllRoutines(); }

void PetUnit::Start() { ForceUpdatePosition(); }

void PetUnit::Update() {
  engine::Transform* p = followPoint.get();
  if (!p) return;
  engine::Transform& t = transform();
  const float lag = engine::Vector3::Distance(t.position(), p->position());
  // With the defaults, a lag of 1.5 gives a rate of 2, so a frame of 0.02 s closes 4% of the gap.
  // A maxDistance of zero or less means full rate and avoids the division.
  curveSpeed = engine::Mathf::Lerp(0.0f, maxSpeed, maxDistance > 0 ? lag / maxDistance : 1.0f);
  const float dt = engine::Time::deltaTime();
  t.SetPosition(engine::Vector3::Lerp(t.position(), p->position(), curveSpeed * dt));
  // Turning uses the frame time alone, so its rate does not grow with the lag.
  t.SetRotation(engine::Quaternion::Lerp(t.rotation(), p->rotation(), dt));
}

engine::Routine PetUnit::AutoSell() {
  for (;;) {
    co_await engine::Seconds(kAutoSellPeriod);
    // The amount is read anew at each sale: an upgrade in between counts at once.
    PetManager* pets = PetManager::Instance();
    PlayerController* player = PlayerController::Instance();
    // If either one is missing, this sale is skipped and the next is tried a full period later.
    if (pets && player) player->TrahSellNum(pets->PetAutoSell());
  }
}

engine::Routine PetUnit::AutoProps() {
  PetManager* pets = PetManager::Instance();
  // Read once, unlike the sale amount: a changed period counts only after PetFunctionStart runs
  // again.
  const float period = pets ? static_cast<float>(pets->PetAutoProps()) : 0.0f;
  if (period <= 0.0f) co_return;
  for (;;) {
    co_await engine::Seconds(period);
    PlayerController* player = PlayerController::Instance();
    if (!player) continue;
    if (engine::SceneObject* hole = engine::InstantiateTemplate("LevelPrefab/BlackHole"))
      hole->transform().SetPosition(player->transform().position());
  }
}
