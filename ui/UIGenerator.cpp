/*
 * Shows the generator's store and turns it into coins. Start brings the generator up to date,
 * builds one list entry per tier from a template and then listens for count changes, each of which
 * runs UpdateCoin. UpdateCoin keeps the sale value in sellMoney, and ButtonEvent_Sell pays that
 * cached figure, so the player gets the amount on the label. Closing ends the listening and
 * returns the camera to its default view.
 */
#include "ui/UIGenerator.h"

#include <cmath>
#include <limits>

#include "base/PerRun.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/GeneratorSetting.h"
#include "state/LocalizationSetting.h"
#include "state/TUtility.h"
#include "ui/GeneratorCoin.h"
#include "ui/GeneratorUpgrade.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIGenerator) {
  t.Field("Tab", &UIGenerator::Tab)
      .Field("Btn_Tab", &UIGenerator::Btn_Tab)
      .Field("CameraDir", &UIGenerator::CameraDir)
      .Field("CameraAngle", &UIGenerator::CameraAngle)
      .Field("Btn_Sell", &UIGenerator::Btn_Sell)
      .Field("Im_NowCoinIcon", &UIGenerator::Im_NowCoinIcon)
      .Field("Label_StoreNum", &UIGenerator::Label_StoreNum)
      .Field("Label_Fill", &UIGenerator::Label_Fill)
      .Field("SliderStore", &UIGenerator::SliderStore)
      .Field("Obj_Coin", &UIGenerator::Obj_Coin)
      .Field("UpgradeItem", &UIGenerator::UpgradeItem)
      .Method("UpdateCoin", &UIGenerator::UpdateCoin)
      .Method("OnUpgradeCoin", &UIGenerator::OnUpgradeCoin)
      .Method("UpdateUpgradeButton", &UIGenerator::UpdateUpgradeButton)
      .Method("SelectTab", &UIGenerator::SelectTab)
      .Method("ButtonEvent_Tab", &UIGenerator::ButtonEvent_Tab)
      .Method("ButtonEvent_Sell", &UIGenerator::ButtonEvent_Sell)
      .Method("ButtonEvent_Close", &UIGenerator::ButtonEvent_Close);
}

namespace {
engine::Ref<UIGenerator>& Slot() {
  static PerRun<engine::Ref<UIGenerator>> instance;
  return *instance;
}

// Fills in the first placeholder only; a text without one comes back unchanged.
std::string Format(const std::string& key, int number) {
  std::string text = LocalizationSetting::GetString(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}
}  // namespace

UIGenerator* UIGenerator::Instance() { return Slot().get(); }

int UIGenerator::SellValue(int count, int tierPrice, float multiplier) {
  // The product of the two integers is taken in 64 bits so a large store cannot wrap round.
  const long long units = static_cast<long long>(count) * static_cast<long long>(tierPrice);
  // 7 units at price 3 with a multiplier of 1.5 make 31.5, which is rounded up to 32.
  const double value = std::ceil(static_cast<double>(static_cast<float>(units) * multiplier));
  // Written as a negated comparison so that NaN gives 0 too, along with zero and negative values.
  if (!(value > 0.0)) return 0;
  // Converting a double beyond the int range is undefined, so large values stop at the maximum.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

void UIGenerator::Awake() {
  UIWindowBase::Awake();
  Slot() = this;
}

void UIGenerator::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  GeneratorManager* generators = GeneratorManager::Instance();
  if (generators) {
    // The first visit opens the generator; later ones bring its count up to date. Both come before
    // UpdateCoin, so the first figures shown are current.
    if (generators->IsOpen())
      generators->UpdateCount();
    else
      generators->SetIsOpen(true);
  }
  SelectTab(0);
  List_Item.clear();
  GeneratorSetting* table = GeneratorSetting::Instance();
  // Copies are placed beside the template, under the same parent. Without a template or table the
  // list stays empty.
  if (GeneratorCoin* source = Obj_Coin.get(); source && table) {
    engine::Transform* parent = source->transform().parent();
    for (auto& config : table->Configs) {
      engine::SceneObject* copy = engine::Instantiate(source->gameObject(), parent);
      GeneratorCoin* entry = copy ? copy->GetComponent<GeneratorCoin>() : nullptr;
      if (!entry) continue;
      entry->Init(config.get());
      // Entries follow the order of the table, which OnUpgradeCoin relies on when it uses the
      // generator index as a list position.
      List_Item.emplace_back(entry);
    }
  }
  // Called directly because the subscription below does not exist yet when the count is updated
  // above.
  UpdateCoin();
  if (generators) {
    engine::Ref<UIGenerator> self(this);
    countUpdate_ = generators->OnCountUpdate.Subscribe([self] {
      if (UIGenerator* w = self.get()) w->UpdateCoin();
    });
  }
  CarController* car = CarController::Instance();
  CarMachine* machine = car ? car->GetMachine(CarMachine::Generator) : nullptr;
  // The view moves only if the truck, its generator machine and the camera are all there.
  if (CameraController* camera = CameraController::Instance(); camera && machine)
    camera->SetTargetViewMode(&machine->transform(), 5.0f, 15.0f, CameraDir, CameraAngle);
  QuillfenHelper::Track("generators", {1});
}

void UIGenerator::UpdateCoin() {
  GeneratorManager* generators = GeneratorManager::Instance();
  if (!generators) return;
  GeneratorConfig* tier = generators->Generator();
  if (Im_NowCoinIcon && tier) {
    engine::Sprite* shown = Im_NowCoinIcon->sprite();
    // This runs on every count change, so the sprite is loaded only when its name differs from the
    // tier's key. The sprite must therefore carry that key as its name.
    if (!shown || shown->name() != tier->Key()) {
      Im_NowCoinIcon->SetSprite(engine::SpriteLibrary::Load(tier->IconPath()));
      Im_NowCoinIcon->SetNativeSize();
    }
  }
  const int count = generators->Count();
  const int storage = generators->Storage();
  // Without a tier the price is 0, and so is the sale value.
  sellMoney = SellValue(count, tier ? tier->Price : 0, generators->Price());
  if (Label_StoreNum) Label_StoreNum->SetText(Format("2024", sellMoney));
  // An empty storage table reads 0: the bar stays empty instead of dividing by it.
  if (SliderStore) SliderStore->SetValue(storage > 0 ? static_cast<float>(count) / static_cast<float>(storage) : 0.0f);
  if (Label_Fill) Label_Fill->SetText(std::to_string(count) + "/" + std::to_string(storage));
  if (Btn_Sell) Btn_Sell->SetInteractable(count > 0);
}

void UIGenerator::OnUpgradeCoin() {
  GeneratorManager* generators = GeneratorManager::Instance();
  if (!generators) return;
  const int i = generators->GeneratorIndex();
  // Touches the owned tier and its neighbours instead of the whole list. For tier 0, position -1
  // is skipped and entries 0 and 1 are refreshed.
  for (int at : {i - 1, i, i + 1}) {
    if (at < 0 || at >= static_cast<int>(List_Item.size())) continue;
    if (GeneratorCoin* entry = List_Item[static_cast<std::size_t>(at)].get()) entry->UpdateState();
  }
}

void UIGenerator::UpdateUpgradeButton() {
  for (auto& row : UpgradeItem)
    if (GeneratorUpgrade* r = row.get()) r->UpdateButton();
}

// The chosen tab's button is disabled, so it cannot be pressed again while its page is open. An
// index outside the range hides every page and leaves all buttons enabled.
void UIGenerator::SelectTab(int index) {
  for (std::size_t i = 0; i < Btn_Tab.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    if (Btn_Tab[i]) Btn_Tab[i]->SetInteractable(!selected);
    if (i < Tab.size() && Tab[i]) Tab[i]->SetActive(selected);
  }
}

void UIGenerator::ButtonEvent_Tab(int index) {
  SelectTab(index);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGenerator::ButtonEvent_Sell() {
  GeneratorManager* generators = GeneratorManager::Instance();
  // Checks the count again even though UpdateCoin disables the button on an empty store.
  if (generators && generators->Count() > 0) {
    GeneratorConfig* tier = generators->Generator();
    QuillfenHelper::Track("generators",
                          {2, tier ? tier->Key() : std::string(), std::string(), std::string(), sellMoney});
    // Start point handed over with the coins; a missing label only leaves it out, and the payment
    // still happens.
    const std::optional<engine::Vector3> from =
        Label_Fill ? std::optional<engine::Vector3>(Label_Fill->transform().position()) : std::nullopt;
    // Paid before the store is emptied: UpdateCoin overwrites sellMoney, and it can also run
    // through the subscription as soon as the count changes.
    GameData::SetCoin(sellMoney, from, true);
    generators->SellCount();
    UpdateCoin();
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGenerator::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIGenerator::Close() {
  // Keeps the camera reset and the closing event to one time per window.
  if (IsClosing()) return;
  UIWindowBase::Close();
  Unsubscribe();
  if (CameraController* camera = CameraController::Instance()) camera->SetDefaultViewMode(false);
  QuillfenHelper::Track("generators", {5});
}

void UIGenerator::OnDestroy() { Unsubscribe(); }

// Reached from both Close and OnDestroy, so it covers a window destroyed without being closed.
void UIGenerator::Unsubscribe() {
  countUpdate_.Reset();
}
