/*
 * Runs a stored sequence of guide steps, one at a time. The static CheckStep and CheckFinish reach
 * the component through the slot that Awake fills, and do nothing when it is empty. DoStep puts up
 * a step's markers, Update keeps the ground arrow on the player, and DoFinish clears the markers
 * and stores the next step. guideStep is the step to do and nowStep the one last shown; a step can
 * be shown only while the two differ.
 */
#include "ui/GuideManager.h"

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/PlayerController.h"
#include "native/KTApplication.h"
#include "state/LocalizationSetting.h"
#include "ui/UIManager.h"
#include "ui/UIUpgrade.h"
#include "ui/UpgradeItem.h"

NZ_DEFINE_COMPONENT(GuideManager) {}

namespace {
engine::Ref<GuideManager>& Slot() {
  static PerRun<engine::Ref<GuideManager>> instance;
  return *instance;
}

CarMachine* Machine(CarMachine::EFunction function) {
  CarController* car = CarController::Instance();
  return car ? car->GetMachine(function) : nullptr;
}

// The text is looked up now and copied into the callback, but the window manager is looked up when
// the callback runs, since it may have changed or gone by then.
std::function<void()> TipOf(const char* key) {
  const std::string text = LocalizationSetting::GetString(key);
  return [text] {
    if (UIManager* ui = UIManager::Instance()) ui->CreatFloatingTips(text);
  };
}
}  // namespace

void GuideManager::InitGuide() {
  if (engine::Prefs::GetInt(kStepKey, 0) >= kStepCount) return;
  if (KTApplication* app = KTApplication::AppInstance()) app->gameObject().AddComponent<GuideManager>();
}

GuideManager* GuideManager::Instance() { return Slot().get(); }

void GuideManager::Awake() {
  Slot() = this;
  guideStep = engine::Prefs::GetInt(kStepKey, 0);
}

void GuideManager::CheckStep(EStep step) {
  if (GuideManager* g = Instance()) g->DoStep(step);
}

void GuideManager::CheckFinish(EStep step) {
  if (GuideManager* g = Instance()) g->DoFinish(step);
}

void GuideManager::DoStep(EStep step) {
  // Equal values mean the markers are already up, so a repeated report neither creates a second
  // hand nor restarts the camera.
  if (guideStep == nowStep || step != guideStep) return;
  if (step == DoUpgrade) {
    UIManager* ui = UIManager::Instance();
    UIUpgrade* window = ui ? ui->GetOpenWindow<UIUpgrade>(EUIName::Upgrade) : nullptr;
    if (!window) return;
    // Set before the hand exists. If no hand results, Update finds guideHand empty and puts
    // nowStep back to -1, so a later report tries again.
    nowStep = DoUpgrade;
    engine::SceneObject* hand = engine::InstantiateTemplate("UI/Unit/GuideHand", &window->transform());
    if (!hand) return;
    hand->SetActive(true);
    UpgradeItem* first = window->VacuumItem.empty() ? nullptr : window->VacuumItem.front().get();
    if (first && first->Label_Money) hand->transform().SetPosition(first->Label_Money->transform().position());
    guideHand = hand;
    return;
  }
  const CarMachine::EFunction function =
      step == MoveToSell ? CarMachine::Sell : step == MoveToUpgrade ? CarMachine::Upgrade : CarMachine::Level;
  CarMachine* machine = Machine(function);
  if (!machine) return;
  nowStep = step;
  if (CameraController* camera = CameraController::Instance()) {
    std::function<void()> onOver;
    if (step == MoveToSell) onOver = TipOf("2028");
    if (step == MoveToMap) onOver = TipOf("2029");
    camera->SetShowUnlockGuide(&machine->transform(), std::move(onOver));
  }
  SetArrowTarget(&machine->transform());
  SetMachineArrow(machine->transform().position() + engine::Vector3::up * 3.0f);
}

void GuideManager::DoFinish(EStep step) {
  // A step can finish without having been shown; only its being the current one counts.
  if (step != guideStep) return;
  if (step == DoUpgrade) {
    if (guideHand) engine::Destroy(guideHand.get());
    guideHand = nullptr;
  } else {
    SetArrowTarget(nullptr);
    SetMachineArrow(std::nullopt);
  }
  // nowStep keeps the finished step's value and so no longer equals guideStep, which lets the next
  // step show. Once the stored number reaches 4, InitGuide stops adding the component.
  ++guideStep;
  engine::Prefs::SetInt(kStepKey, guideStep);
  engine::Prefs::Save();
}

void GuideManager::SetArrowTarget(engine::Transform* target) {
  // The arrow is created on first use and starts inactive; Update alone switches it on, once both
  // a target and a player exist.
  if (!guideArrow) {
    if (engine::SceneObject* arrow = engine::InstantiateTemplate("LevelPrefab/GuideArrow")) {
      arrow->SetActive(false);
      guideArrow = &arrow->transform();
    }
  }
  arrowTarget = target;
}

void GuideManager::SetMachineArrow(std::optional<engine::Vector3> position) {
  if (!machineArrow) {
    if (engine::SceneObject* arrow = engine::InstantiateTemplate("LevelPrefab/GuideArrowTop"))
      machineArrow = &arrow->transform();
  }
  engine::Transform* arrow = machineArrow.get();
  if (!arrow) return;
  if (!position) {
    arrow->gameObject().SetActive(false);
    return;
  }
  arrow->SetPosition(*position);
  arrow->gameObject().SetActive(true);
}

void GuideManager::Update() {
  // The hand went with its window before an upgrade was bought: the step shows again when the
  // window next opens.
  if (nowStep == DoUpgrade && guideStep == DoUpgrade && !guideHand) nowStep = -1;
  engine::Transform* arrow = guideArrow.get();
  if (!arrow) return;
  engine::Transform* target = arrowTarget.get();
  PlayerController* player = PlayerController::Instance();
  if (!target || !player) {
    arrow->gameObject().SetActive(false);
    return;
  }
  arrow->gameObject().SetActive(true);
  const engine::Vector3 at = player->transform().position();
  arrow->SetPosition(at);
  const engine::Vector3 toward = target->position() - at;
  // With the player practically on the target there is no usable direction, so the arrow keeps its
  // last facing.
  if (toward.sqrMagnitude() > 1e-6f) arrow->SetForward(toward);
}
