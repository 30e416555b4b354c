/*
 * Shows the upgrade rows and, once each stat of the current vacuum is at its top level, replaces
 * them with an offer for the next model. CheckVacuumMax decides which of the two blocks shows and
 * stores the price that the coin button later charges. Both ways of buying go through
 * NextVacuumModel, which changes the player's data, and ShowNewModel, which refreshes the window.
 * They are kept apart so that a video reward can grant the model without needing the window. Start
 * and Close switch the camera's upgrade mode on and off as a pair.
 */
#include "ui/UIUpgrade.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/PlayerController.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LocalizationSetting.h"
#include "state/PlayerDataManager.h"
#include "state/TUtility.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "ui/GuideManager.h"
#include "ui/UIManager.h"
#include "ui/UpgradeItem.h"

NZ_DEFINE_COMPONENT(UIUpgrade) {
  t.Field("Label_Title", &UIUpgrade::Label_Title)
      .Field("Tab", &UIUpgrade::Tab)
      .Field("Btn_Tab", &UIUpgrade::Btn_Tab)
      .Field("AllUpgradeItem", &UIUpgrade::AllUpgradeItem)
      .Field("VacuumItem", &UIUpgrade::VacuumItem)
      .Field("RootVacuumItem", &UIUpgrade::RootVacuumItem)
      .Field("RootVacuumMax", &UIUpgrade::RootVacuumMax)
      .Field("Im_VacuumIcon", &UIUpgrade::Im_VacuumIcon)
      .Field("Label_VacuumLv", &UIUpgrade::Label_VacuumLv)
      .Field("Label_VacuumUpgradeMoney", &UIUpgrade::Label_VacuumUpgradeMoney)
      .Field("Label_VacuumUpgradeVideoMoney", &UIUpgrade::Label_VacuumUpgradeVideoMoney)
      .Field("Btn_VacuumUpgradeCoin", &UIUpgrade::Btn_VacuumUpgradeCoin)
      .Field("Btn_VacuumUpgradeVideo", &UIUpgrade::Btn_VacuumUpgradeVideo)
      .Method("CheckVacuumMax", &UIUpgrade::CheckVacuumMax)
      .Method("UpdateItemButton", &UIUpgrade::UpdateItemButton)
      .Method("SelectTab", &UIUpgrade::SelectTab)
      .Method("VacuumUpgrade", &UIUpgrade::VacuumUpgrade)
      .Method("ButtonEvent_Close", &UIUpgrade::ButtonEvent_Close)
      .Method("ButtonEvent_Tab", &UIUpgrade::ButtonEvent_Tab)
      .Method("ButtonEvent_VacuumUpgradeCoin", &UIUpgrade::ButtonEvent_VacuumUpgradeCoin)
      .Method("ButtonEvent_VacuumUpgradeVideo", &UIUpgrade::ButtonEvent_VacuumUpgradeVideo);
}

namespace {
engine::Ref<UIUpgrade>& Slot() {
  static PerRun<engine::Ref<UIUpgrade>> instance;
  return *instance;
}

void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Sizes are turned into int before 1 is subtracted. An empty list then gives -1, where the
// unsigned subtraction would wrap to a huge number.
int Count(std::size_t n) { return static_cast<int>(n); }

// The model after the one in use, or none at the end of the table or when its configuration is
// missing: a model that cannot be read is never sold (its price would read as 0).
VacuumConfig* NextModel() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumSetting* table = VacuumSetting::Instance();
  // With three models, indexes 0 and 1 have a successor and 2 has none. A negative index is
  // refused as well, so the access below stays within the table.
  if (!data || !table || data->VacuumIndex() < 0 || data->VacuumIndex() >= Count(table->Configs.size()) - 1)
    return nullptr;
  const std::size_t at = static_cast<std::size_t>(data->VacuumIndex() + 1);
  VacuumConfig* next = table->Configs[at].get();
  if (!next) engine::Log::Error("Vacuum model " + std::to_string(at) + " has no configuration; it is not offered");
  return next;
}
}  // namespace

UIUpgrade* UIUpgrade::Instance() { return Slot().get(); }

void UIUpgrade::Awake() {
  UIWindowBase::Awake();
  Slot() = this;
}

void UIUpgrade::Start() {
  if (CameraController* camera = CameraController::Instance()) camera->SetUpgradeMode(true);
  CheckVacuumMax();
  UIManager::CreatPlayerInfoItem(&transform());
  QuillfenHelper::Track("upgrade", {1});
  SelectTab(0);
  GuideManager::CheckStep(GuideManager::DoUpgrade);
}

// Chooses between the upgrade rows and the next-model offer. When any of the data is missing, a
// stat can still rise, or no next model is available, the rows are shown and vacuumUpgradeMoney
// keeps its old value.
void UIUpgrade::CheckVacuumMax() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumConfig* v = data ? data->Vacuum() : nullptr;
  VacuumSetting* table = VacuumSetting::Instance();
  // Levels are indexes into the stat lists, so a list of 5 entries is at its maximum at level 4.
  // All four stats must be there, and the model in use must not be the last. On the last model the
  // rows therefore stay up even when everything is maxed.
  const bool maxed = data && v && table && data->WindPowerLv() >= Count(v->WindPowerLv.size()) - 1 &&
                     data->WindRotateLv() >= Count(v->WindRotateLv.size()) - 1 &&
                     data->SuckPowerLv() >= Count(v->SuckPowerLv.size()) - 1 &&
                     data->PartsLv() >= Count(v->PartsLv.size()) - 1 &&
                     data->VacuumIndex() < Count(table->Configs.size()) - 1;
  VacuumConfig* next = maxed ? NextModel() : nullptr;
  if (!next) {
    Show(RootVacuumItem.get(), true);
    Show(RootVacuumMax.get(), false);
    return;
  }
  Show(RootVacuumItem.get(), false);
  Show(RootVacuumMax.get(), true);
  vacuumUpgradeMoney = next->UpgradeMoney;
  // Exactly one way to pay is offered: coins when the balance covers the price, a balance equal to
  // it included, and the video otherwise.
  const bool afford = GameData::GetCoin() >= vacuumUpgradeMoney;
  if (Btn_VacuumUpgradeCoin) Show(&Btn_VacuumUpgradeCoin->gameObject(), afford);
  if (Btn_VacuumUpgradeVideo) Show(&Btn_VacuumUpgradeVideo->gameObject(), !afford);
  if (Label_VacuumLv) {
    std::string text = LocalizationSetting::GetString("2059");
    // The index counts from 0 and the label names the next model counting from 1, hence + 2: with
    // model 0 in use the text says 2. Only the first placeholder is replaced, and a text without
    // one is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(data->VacuumIndex() + 2));
    Label_VacuumLv->SetText(text);
  }
  const std::string price = std::to_string(vacuumUpgradeMoney);
  if (Label_VacuumUpgradeMoney) Label_VacuumUpgradeMoney->SetText(price);
  if (Label_VacuumUpgradeVideoMoney) Label_VacuumUpgradeVideoMoney->SetText(price);
  // The icon of the model in use; the label names the next one.
  if (Im_VacuumIcon) {
    Im_VacuumIcon->SetSprite(engine::SpriteLibrary::Load(v->IconPath()));
    Im_VacuumIcon->SetNativeSize();
  }
}

void UIUpgrade::UpdateItemButton() {
  for (auto& row : AllUpgradeItem)
    if (UpgradeItem* r = row.get()) r->UpdateButton();
}

void UIUpgrade::SelectTab(int index) {
  // The title key is built by appending the index as text: tab 0 uses "3100" and tab 1 uses
  // "3101".
  if (Label_Title) Label_Title->SetText(LocalizationSetting::GetString("310" + std::to_string(index)));
  for (std::size_t i = 0; i < Btn_Tab.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    if (Btn_Tab[i]) Btn_Tab[i]->SetInteractable(!selected);
    // Pages are matched to buttons by position. The bounds check allows more buttons than pages; a
    // page beyond the last button is never switched here.
    if (i < Tab.size()) Show(Tab[i].get(), selected);
  }
}

// Moves the player to the next model and returns whether that happened. It charges nothing, so a
// paying caller has to take the price itself. It uses no window members, which lets the video
// reward call it without a window.
bool UIUpgrade::NextVacuumModel() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data || !NextModel()) return false;
  // The index is advanced before the vacuum is rebuilt and before the model is read for tracking,
  // so both work with the new model. The other order would rebuild and report the old one.
  data->SetVacuumIndex(data->VacuumIndex() + 1);
  if (PlayerController* player = PlayerController::Instance()) player->InitVacuum(true);
  UpgradeItem::CountUpgradeBought();
  VacuumConfig* model = data->Vacuum();
  QuillfenHelper::Track("upgrade", {4, std::string(), model ? model->Key() : std::string()});
  return true;
}

void UIUpgrade::VacuumUpgrade() {
  if (!NextVacuumModel()) return;
  ShowNewModel();
}

// Brings the rows back and initialises those in VacuumItem again, because the levels and prices
// they took from the previous model no longer apply.
void UIUpgrade::ShowNewModel() {
  Show(RootVacuumItem.get(), true);
  Show(RootVacuumMax.get(), false);
  for (auto& row : VacuumItem)
    if (UpgradeItem* r = row.get()) r->Init();
}

void UIUpgrade::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIUpgrade::ButtonEvent_Tab(int index) {
  SelectTab(index);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIUpgrade::ButtonEvent_VacuumUpgradeCoin() {
  // Both conditions are checked again at the press, since the balance may have changed after the
  // buttons were laid out. NextModel is asked before any coins are taken, so the player is not
  // charged when there is nothing to sell. A refused press makes no sound.
  if (GameData::GetCoin() < vacuumUpgradeMoney || !NextModel()) return;
  // The batch lives until the handler returns, so it has to be declared before the charge and must
  // not be moved into a narrower scope.
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  // SetCoin takes a change, not a total, so the price is passed as a negative amount.
  GameData::SetCoin(-vacuumUpgradeMoney, std::nullopt, true);
  VacuumUpgrade();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIUpgrade::ButtonEvent_VacuumUpgradeVideo() {
  AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::VacuumMax, nullptr,
                                AdsManager::Reward([](bool) { return NextVacuumModel(); }, engine::Ref<UIUpgrade>(this),
                                                   [](UIUpgrade& w, bool) { w.ShowNewModel(); }));
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIUpgrade::Close() {
  // Keeps a repeated call from sending the closing event again.
  if (IsClosing()) return;
  UIWindowBase::Close();
  // Undoes the mode set in Start; without it the camera would stay in the upgrade view after the
  // window has closed.
  if (CameraController* camera = CameraController::Instance()) camera->SetUpgradeMode(false);
  QuillfenHelper::Track("upgrade", {3});
}
