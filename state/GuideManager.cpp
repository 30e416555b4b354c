/*
 * Tracks the tutorial with two numbers: guideStep, the step to finish next, which is stored, and
 * nowStep, the step last shown, which is not. Reports are dropped while no component stands in the
 * slot that Awake fills.
 */
#include "state/GuideManager.h"

#include "base/PerRun.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/KTApplication.h"

NZ_DEFINE_COMPONENT(GuideManager) {}

namespace {
engine::Ref<GuideManager>& Slot() {
  static PerRun<engine::Ref<GuideManager>> instance;
  return *instance;
}
}  // namespace

void GuideManager::InitGuide() {
  if (engine::Prefs::GetInt("_GuideStep_", 0) >= kStepCount) return;
  if (KTApplication* app = KTApplication::AppInstance()) app->gameObject().AddComponent<GuideManager>();
}

GuideManager* GuideManager::Instance() { return Slot().get(); }

void GuideManager::Awake() { Slot() = this; }

void GuideManager::Start() { guideStep = engine::Prefs::GetInt("_GuideStep_", 0); }

void GuideManager::CheckStep(EStep step) {
  if (GuideManager* g = Instance()) g->DoStep(step);
}

void GuideManager::CheckFinish(EStep step) {
  if (GuideManager* g = Instance()) g->DoFinish(step);
}

void GuideManager::DoStep(EStep step) {
  // Once step 1 is shown both numbers are 1, so a repeated report stops here.
  if (guideStep == nowStep || step != guideStep) return;
  nowStep = step;
}

void GuideManager::DoFinish(EStep step) {
  // Finishing step 3 stores 4, which equals no step, so later reports change nothing.
  if (step != guideStep) return;
  ++guideStep;
  engine::Prefs::SetInt("_GuideStep_", guideStep);
  engine::Prefs::Save();
}
