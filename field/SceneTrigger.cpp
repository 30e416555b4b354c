/*
 * Turns the truck's overlap into a single action through the b_IsTrigger latch: entering and
 * leaving clear it, and OnTriggerStay sets it before acting, so later stay calls of the same
 * overlap return early.
 */
#include "field/SceneTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "field/CameraController.h"
#include "field/CarController.h"

NZ_DEFINE_COMPONENT(SceneTrigger) { t.Field("actionType", &SceneTrigger::actionType); }

void SceneTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Car")) b_IsTrigger = false;
}

void SceneTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Car")) b_IsTrigger = false;
}

void SceneTrigger::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Car") || b_IsTrigger) return;
  // Acts once the truck's x is at or below the trigger's: with the trigger at x = 10, a truck at
  // 10.5 waits and one at 9.9 acts.
  if (other.transform().position().x > transform().position().x) return;
  b_IsTrigger = true;
  switch (actionType) {
    case SceneManager::EAction::StopCarToPlay:
      if (CarController* car = CarController::Instance()) car->SetMove(false, false);
      if (CameraController* camera = CameraController::Instance()) camera->PlayLevelStartAnimation();
      break;
    case SceneManager::EAction::LoadNextLevel: {
      // One swap per chosen level: a pass that finds the swap done (the truck and the road were
      // shifted together, still overlapping) or running drives on.
      SceneManager* flow = SceneManager::Instance();
      // The latch is already set here, so a refused swap is not tried again during this overlap.
      if (!flow || !flow->CanSwap()) break;
      if (CarController* car = CarController::Instance()) car->SetMove(false, false);
      flow->StartRoutine(flow->LoadLevelAsync());
      break;
    }
    case SceneManager::EAction::None:
      break;
  }
}
