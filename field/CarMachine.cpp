/*
 * Runs one truck machine, with functionType choosing both its look and what a contact does. Start
 * settles the locked or unlocked look, and CheckUnlock may also set a guide flag that
 * OnTriggerEnter later demands before it opens the pet or generator window. Poses set on entry are
 * undone by the callback handed to the window, while a sale is stopped by OnTriggerExit. The
 * player, managers and camera are looked up at each use and null-checked, so a machine still works
 * in a scene that lacks some of them.
 */
#include "field/CarMachine.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/FieldWindows.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/GuideSteps.h"
#include "state/LevelConfig.h"
#include "state/LocalizationSetting.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"

NZ_DEFINE_COMPONENT(CarMachine) {
  t.Field("functionType", &CarMachine::functionType)
      .Field("rootLock", &CarMachine::rootLock)
      .Field("rootUnlock", &CarMachine::rootUnlock)
      .Method("CheckUnlock", &CarMachine::CheckUnlock)
      .Method("UpdateGeneratorCoin", &CarMachine::UpdateGeneratorCoin);
}

namespace {
void Tip(const std::string& text) { FieldWindows::Current().CreatFloatingTips(text); }

// "1072" holds one placeholder for the level number.
std::string LockedTip(int level) {
  // With the format "Lv {0}!" and level 5, the placeholder is found at 3, so "Lv " is kept, "5" is
  // added and copying resumes at 6, just past the three characters of "{0}", giving "Lv 5!". A
  // translation without the placeholder is shown unchanged.
  const std::string format = LocalizationSetting::GetString("1072");
  const auto at = format.find("{0}");
  if (at == std::string::npos) return format;
  std::string text = format.substr(0, at);
  text.append(std::to_string(level));
  text.append(format, at + 3, std::string::npos);
  return text;
}


// Opens a station window; on closing, the station's pose is undone first.
void OpenStation(FieldWindows::EStation station, std::function<void()> undo) {
  FieldWindows::Current().OpenStation(station, std::move(undo));
}
}  // namespace

// Goes through the attached body, so the tag is read from the body's object and not from the
// collider's. A true result also means that the body is not null, which DoorUnit relies on when it
// uses the body unchecked.
bool CarMachine::IsPlayerContact(const engine::Collider& other) {
  engine::Rigidbody* rb = other.attachedRigidbody();
  return rb && rb->gameObject().CompareTag("Player");
}

engine::Transform* CarMachine::Point() const { return transform().Find("Point"); }

void CarMachine::Start() {
  CheckUnlock();
  if (functionType == Generator) UpdateGeneratorCoin();
}

void CarMachine::SetUnlcoKState(bool unlock) {
  if (rootLock) rootLock->SetActive(!unlock);
  if (rootUnlock) rootUnlock->SetActive(unlock);
}

// Only the pet and generator machines have a lock; for the others this returns before touching
// either root.
void CarMachine::CheckUnlock() {
  if (functionType != Pet && functionType != Generator) return;
  const bool pet = functionType == Pet;
  if (!(pet ? PetManager::IsUnlock() : GeneratorManager::IsUnlock())) {
    SetUnlcoKState(false);
    return;
  }
  SetUnlcoKState(true);
  LevelConfig* level = GameManager::CurrentLevel();
  if (!level) return;
  // The introduction runs once, on the level with Index 4 for the pet or 5 for the generator. The
  // tips in OnTriggerEnter name 5 and 6, one more than these indexes.
  if ((pet ? PetManager::IsGuide() : GeneratorManager::IsGuide()) || level->Index != (pet ? 4 : 5)) return;
  // Setting the flag also lets OnTriggerEnter open the window, and this does not depend on a
  // camera being present.
  if (pet)
    PetManager::SetIsGuide(true);
  else
    GeneratorManager::SetIsGuide(true);
  if (CameraController* camera = CameraController::Instance()) {
    const std::string text = LocalizationSetting::GetString(pet ? "2026" : "2027");
    // The callback owns a copy of the text, because it can run after this function has returned.
    camera->SetShowUnlockTargetOnAnimationOver(&transform(), [text] { Tip(text); });
  }
}

// Can be called again when the tier changes: the previous coin is destroyed first, so two never
// stand together. Without a current tier or an unlocked root the machine is left with no coin.
void CarMachine::UpdateGeneratorCoin() {
  if (generatorCoin) engine::Destroy(generatorCoin);
  generatorCoin = nullptr;
  GeneratorManager* generators = GeneratorManager::Instance();
  GeneratorConfig* tier = generators ? generators->Generator() : nullptr;
  if (!tier || !rootUnlock) return;
  generatorCoin = engine::InstantiateTemplate("LevelPrefab/GeneratorCoin/" + tier->name(), &rootUnlock->transform());
}

void CarMachine::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerContact(other)) return;
  PlayerController* player = PlayerController::Instance();
  switch (functionType) {
    case None:
      Tip(LocalizationSetting::GetString("1033"));
      break;
    case Upgrade:
      if (player) player->SetUpgradeMode(true, Point());
      // The closing callback looks the player up again instead of keeping the pointer from this
      // contact, since the window may outlive that player.
      OpenStation(FieldWindows::EStation::Upgrade, [] {
        if (PlayerController* p = PlayerController::Instance()) p->SetUpgradeMode(false, nullptr);
      });
      GuideSteps::CheckFinish(GuideSteps::MoveToUpgrade);
      break;
    case Sell:
      if (player && player->TotalSuckMass > 0.0f) {
        PlayerDataManager* data = PlayerDataManager::Instance();
        const int bag = data ? data->BagSize() : 0;
        GameManager* level = GameManager::Instance();
        // The second value is how full the bag is: a mass of 30 in a bag of 120 reports 0.25. A
        // bag size of 0 reports 0 and avoids the division.
        QuillfenHelper::Track("sell", {1, bag > 0 ? player->TotalSuckMass / static_cast<float>(bag) : 0.0f,
                                       level && level->SellBuffOn() ? 1 : 0});
        CarController* car = CarController::Instance();
        // The largest int stands where DroneUnit passes its capacity, so here the load is not held
        // to a drone's size.
        player->DoTrashSell(car ? car->PointSell.get() : nullptr, 2147483647, false);
      }
      // Outside the mass test, so walking up with an empty bag finishes the step too.
      GuideSteps::CheckFinish(GuideSteps::MoveToSell);
      break;
    case Level:
      FieldWindows::Current().OpenLevelMap();
      GuideSteps::CheckFinish(GuideSteps::MoveToMap);
      break;
    case Pet:
      if (PetManager::IsUnlock() && PetManager::IsGuide())
        OpenStation(FieldWindows::EStation::Pet, nullptr);
      else
        Tip(LockedTip(5));
      break;
    case Generator:
      if (GeneratorManager::IsUnlock() && GeneratorManager::IsGuide())
        OpenStation(FieldWindows::EStation::Generator, nullptr);
      else
        Tip(LockedTip(6));
      break;
    case Character:
      if (player) player->SetCharacterMode(true, Point());
      OpenStation(FieldWindows::EStation::Skin, [] {
        if (PlayerController* p = PlayerController::Instance()) p->SetCharacterMode(false, nullptr);
      });
      break;
  }
}

void CarMachine::OnTriggerExit(engine::Collider& other) {
  // Only a sale depends on the player staying in the trigger; the other functions have nothing to
  // stop here.
  if (!IsPlayerContact(other) || functionType != Sell) return;
  if (PlayerController* player = PlayerController::Instance()) player->StopTrahSell();
}
