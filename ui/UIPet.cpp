/*
 * Shows one pet at a time through currentConfig, showIndex and two stored closures. InitPet picks
 * the pet's ability, reads its level and builds onDoUpgrade and onInfoUpdate, so the upgrade and
 * refresh steps do not depend on which table is in play. UpdateButtonState then switches between
 * the owned and not owned layouts, while UpdateModel and UpdateAbility carry the choice over to
 * the player. InitPet has to run before those steps, because they read the config and levels it
 * leaves behind. Payments go through GameData, ownership and levels through PetManager.
 */
#include "ui/UIPet.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/PetUnit.h"
#include "field/PlayerController.h"
#include "field/VacuumUnit.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelTicks.h"
#include "state/LocalizationSetting.h"
#include "state/PetConfig.h"
#include "state/PetManager.h"
#include "state/PetSetting.h"
#include "state/TUtility.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIPet) {
  t.Field("Im_Icon", &UIPet::Im_Icon)
      .Field("ProgressFill", &UIPet::ProgressFill)
      .Field("Root_Lock", &UIPet::Root_Lock)
      .Field("Label_UnlcokInfo", &UIPet::Label_UnlcokInfo)
      .Field("Obj_Line", &UIPet::Obj_Line)
      .Field("Btn_Upgrade", &UIPet::Btn_Upgrade)
      .Field("Btn_Max", &UIPet::Btn_Max)
      .Field("Btn_Left", &UIPet::Btn_Left)
      .Field("Btn_Right", &UIPet::Btn_Right)
      .Field("Btn_Buy", &UIPet::Btn_Buy)
      .Field("Btn_Video", &UIPet::Btn_Video)
      .Field("Label_Price", &UIPet::Label_Price)
      .Field("Label_Info", &UIPet::Label_Info)
      .Field("Label_BuyDiamond", &UIPet::Label_BuyDiamond)
      .Field("CameraDir", &UIPet::CameraDir)
      .Field("CameraAngle", &UIPet::CameraAngle)
      .Method("UpdateButtonState", &UIPet::UpdateButtonState)
      .Method("UpdateInfo", &UIPet::UpdateInfo)
      .Method("UpdateAbility", &UIPet::UpdateAbility)
      .Method("UpdateModel", &UIPet::UpdateModel)
      .Method("DoUpgrade", &UIPet::DoUpgrade)
      .Method("AddCurrentPet", &UIPet::AddCurrentPet)
      .Method("ButtonEvent_Arrow", &UIPet::ButtonEvent_Arrow)
      .Method("ButtonEvent_Upgrade", &UIPet::ButtonEvent_Upgrade)
      .Method("ButtonEvent_Buy", &UIPet::ButtonEvent_Buy)
      .Method("ButtonEvent_Video", &UIPet::ButtonEvent_Video)
      .Method("ButtonEvent_Close", &UIPet::ButtonEvent_Close);
}

namespace {

using LevelGet = int (PetManager::*)(const std::string&) const;
using LevelAdd = void (PetManager::*)(const std::string&);

// One ability of a pet: its table as (money, shown value) rows, its saved level and how it is raised.
struct Ability {
  // The index is the level: row 0 describes level 0, and the money in row n is the price of going
  // from level n - 1 to n.
  std::vector<std::pair<int, std::string>> rows;
  // The getter and the adder must belong to the same table as the rows, or an upgrade would raise
  // one ability while the window shows another.
  LevelGet get = nullptr;
  LevelAdd add = nullptr;
  const char* textKey = "";
};

std::string Whole(int value) { return std::to_string(value); }

// Brings tables with different row types into one form. The order is kept, so a row's index still
// equals its level.
template <class Row, class Show>
std::vector<std::pair<int, std::string>> Rows(const std::vector<Row>& table, Show show) {
  std::vector<std::pair<int, std::string>> out;
  out.reserve(table.size());
  for (const Row& r : table) out.emplace_back(r.money, show(r.value));
  return out;
}

// The first ability table that is not empty, in the fixed order.
bool FindAbility(const PetConfig& c, Ability& out) {
  // These turn stored values into display text only: a whole 3 becomes "30" with times10, a speed
  // of 0.25 becomes "2.5", a sale value of 0.25 becomes "25".
  auto times10 = [](int v) { return Whole(v * 10); };
  auto plain = [](int v) { return Whole(v); };
  auto speed = [](float v) { return UIPet::FormatDecimal(v * 10.0f); };
  auto sale = [](float v) { return UIPet::FormatDecimal(v * 100.0f); };
  // The order decides when a config fills several tables: the first filled one is the pet's
  // ability here and the rest are ignored. With all of them empty, out stays untouched and the
  // caller gets false.
  if (!c.VacuumPowerLv.empty())
    out = {Rows(c.VacuumPowerLv, times10), &PetManager::GetPetVacuumPowerLv, &PetManager::AddPetVacuumPowerLv, "4001"};
  else if (!c.VacuumRotateLv.empty())
    out = {Rows(c.VacuumRotateLv, times10), &PetManager::GetPetVacuumRotateLv, &PetManager::AddPetVacuumRotateLv, "4003"};
  else if (!c.VacuumSuckLv.empty())
    out = {Rows(c.VacuumSuckLv, times10), &PetManager::GetPetVacuumSuckLv, &PetManager::AddPetVacuumSuckLv, "4004"};
  else if (!c.PlayerSpeedLv.empty())
    out = {Rows(c.PlayerSpeedLv, speed), &PetManager::GetPetPlayerSpeedLv, &PetManager::AddPetPlayerSpeedLv, "4002"};
  else if (!c.SellPriceLv.empty())
    out = {Rows(c.SellPriceLv, sale), &PetManager::GetPetSellPriceLv, &PetManager::AddPetSellPriceLv, "4005"};
  else if (!c.BagLv.empty())
    out = {Rows(c.BagLv, plain), &PetManager::GetPetBagLv, &PetManager::AddPetBagLv, "4006"};
  else if (!c.AutoSellLv.empty())
    out = {Rows(c.AutoSellLv, plain), &PetManager::GetPetAutoSellLv, &PetManager::AddPetAutoSellLv, "4007"};
  else if (!c.AutoPropsLv.empty())
    out = {Rows(c.AutoPropsLv, plain), &PetManager::GetPetAutoPropsLv, &PetManager::AddPetAutoPropsLv, "4008"};
  else
    return false;
  return true;
}

// Replaces just the first "{0}", whose length is the 3 in the call; a text without the placeholder
// comes back unchanged.
std::string Format(const std::string& key, const std::string& value) {
  std::string text = LocalizationSetting::GetString(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject().SetActive(on);
}
// Overload resolution prefers this plain function over the template for a SceneObject, which is
// switched directly instead of through gameObject().
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}

int PetCount() {
  PetSetting* table = PetSetting::Instance();
  return table ? static_cast<int>(table->Pets.size()) : 0;
}

// Returns null for an index outside the table, so callers may pass -1 or the pet count without
// checking first.
PetConfig* PetAt(int index) {
  PetSetting* table = PetSetting::Instance();
  if (!table || index < 0 || index >= static_cast<int>(table->Pets.size())) return nullptr;
  return table->Pets[static_cast<std::size_t>(index)].get();
}

PetUnit* PlayerPet() {
  PlayerController* player = PlayerController::Instance();
  return player ? player->m_Pet.get() : nullptr;
}

}  // namespace

// Seven significant digits hide float rounding, and %g drops trailing zeros: 1.2f * 10 prints as
// "12", 2.5 as "2.5".
std::string UIPet::FormatDecimal(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

void UIPet::Start() {
  UIManager::CreatPlayerInfoItem(&transform());
  PetManager* pets = PetManager::Instance();
  PetSetting* table = PetSetting::Instance();
  PetConfig* inUse = pets && table ? table->GetPetData(pets->UseKey()) : nullptr;
  // With no known pet in use, the first pet of the table is both shown and put in use, so the
  // window and the player start from the same pet.
  if (!inUse) {
    showIndex = 0;
    PetConfig* first = PetAt(0);
    if (first && pets) pets->SetUse(first->Key());
    if (first) InitPet(first);
  } else {
    InitPet(inUse);
    // Index is used as the position in the Pets table; the arrows step from it through PetAt, so
    // the two must agree.
    showIndex = inUse->Index;
  }
  CarController* car = CarController::Instance();
  CarMachine* machine = car ? car->GetMachine(CarMachine::Pet) : nullptr;
  showPoint = machine ? machine->Point() : nullptr;
  // Runs after SetUse above, since PlayerPet returns whichever pet the player holds at this
  // moment.
  if (PetUnit* pet = PlayerPet(); pet && showPoint) pet->InitFollowPoint(showPoint.get(), true);
  UpdateArrows();
  QuillfenHelper::Track("petShop", {1});
  if (CameraController* camera = CameraController::Instance(); camera && machine)
    camera->SetTargetViewMode(&machine->transform(), 5.0f, 10.0f, CameraDir, CameraAngle);
}

// The ends of the table hide their arrow: with 3 pets, index 0 hides the left one and index 2 the
// right one. An empty table hides both, as 0 < -1 is false.
void UIPet::UpdateArrows() {
  Show(Btn_Left, showIndex > 0);
  Show(Btn_Right, showIndex < PetCount() - 1);
}

void UIPet::InitPet(PetConfig* config) {
  currentConfig = config;
  // Cleared before anything else, so a null config or a pet without an ability cannot run the
  // previous pet's closures.
  onDoUpgrade = nullptr;
  onInfoUpdate = nullptr;
  if (!config) return;
  if (Im_Icon) Im_Icon->SetSprite(engine::SpriteLibrary::Load("Texture/Pet/" + config->Key()));
  PetManager* pets = PetManager::Instance();
  Ability ability;
  if (pets && FindAbility(*config, ability)) {
    const std::string key = config->Key();
    nowLv = (pets->*ability.get)(key);
    // Level 0 has a row of its own, so 6 rows give levels 0 to 5 and a maximum of 5.
    maxLv = static_cast<int>(ability.rows.size()) - 1;
    engine::Ref<UIPet> self(this);
    // The key is copied, so the raise goes to the pet the closure was built for. The level is read
    // back from the manager afterwards for the event DoUpgrade sends.
    onDoUpgrade = [self, key, get = ability.get, add = ability.add] {
      PetManager* m = PetManager::Instance();
      UIPet* w = self.get();
      if (!m || !w) return;
      (m->*add)(key);
      w->petSkillLvQF = (m->*get)(key);
    };
    onInfoUpdate = [self, rows = ability.rows, textKey = std::string(ability.textKey)] {
      UIPet* w = self.get();
      if (!w || rows.empty()) return;
      // The price stands in the row of the next level: at level 2 it is rows[3].first. The two
      // conditions keep the index between 1 and maxLv, the last row; at the top level nextMoney is
      // left alone.
      if (w->nowLv < w->maxLv && w->nowLv >= 0) w->nextMoney = rows[static_cast<std::size_t>(w->nowLv + 1)].first;
      if (w->Label_Price) w->Label_Price->SetText(std::to_string(w->nextMoney));
      // A saved level beyond the table shows the last row.
      const std::size_t at = static_cast<std::size_t>(std::clamp(w->nowLv, 0, static_cast<int>(rows.size()) - 1));
      if (w->Label_Info) w->Label_Info->SetText(Format(textKey, rows[at].second));
    };
  } else {
    // Equal levels make UpdateInfo treat a pet without an ability as being at its maximum, and
    // both upgrade paths refuse it.
    nowLv = maxLv = 0;
    if (Label_Info) Label_Info->SetText(std::string());
    if (Label_Price) Label_Price->SetText(std::string());
  }
  // Has to follow the branch above, because the ticks are placed according to the new maxLv.
  UpdateTicks();
  if (Label_UnlcokInfo)
    Label_UnlcokInfo->SetText(config->UnLockInfo ? config->UnLockInfo->GetTranslation() : std::string());
  if (Label_BuyDiamond) Label_BuyDiamond->SetText(std::to_string(config->Diamond));
  // Comes last: for an owned pet it reaches UpdateInfo, which runs the onInfoUpdate closure set
  // above.
  UpdateButtonState();
}

void UIPet::UpdateTicks() {
  LevelTicks::Place(List_Line, Obj_Line.get(), ProgressFill ? ProgressFill->transform().parent() : nullptr, maxLv,
                    kBarLength);
}

// Lays the window out by ownership alone, so it has to be called again after a pet is added.
// Without a config or a manager the parts keep their present state.
void UIPet::UpdateButtonState() {
  PetConfig* config = currentConfig.get();
  PetManager* pets = PetManager::Instance();
  if (!config || !pets) return;
  engine::Transform* group = ProgressFill ? ProgressFill->transform().parent() : nullptr;
  const bool owned = pets->CheckOwn(config->Key());
  if (Im_Icon) Im_Icon->SetColor(owned ? engine::Color::white : engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  if (owned) {
    Show(Btn_Buy, false);
    Show(Btn_Video, false);
    if (group) group->gameObject().SetActive(true);
    Show(Label_UnlcokInfo, false);
    Show(Root_Lock, false);
    // Level, price and ability text are refreshed for owned pets; for the others the level group
    // is hidden.
    UpdateInfo();
  } else {
    // The unlock type selects at most one of the two buttons; a type other than Money or Video
    // shows neither.
    Show(Btn_Buy, config->Unlock == EUnlockType::Money);
    Show(Btn_Video, config->Unlock == EUnlockType::Video);
    if (group) group->gameObject().SetActive(false);
    Show(Label_UnlcokInfo, true);
    Show(Root_Lock, true);
  }
}

// Exactly one condition of the button pair holds, so Max and Upgrade exclude each other. A saved
// level above maxLv counts as the maximum.
void UIPet::UpdateInfo() {
  if (onInfoUpdate) onInfoUpdate();
  Show(Btn_Max, nowLv >= maxLv);
  Show(Btn_Upgrade, nowLv < maxLv);
  if (ProgressFill) ProgressFill->SetFillAmount(LevelTicks::Fill(nowLv, maxLv));
}

// Refreshes vacuum power, player speed and bag size whichever ability the pet has, so upgrades,
// new pets and browsing can share it. Without a vacuum just the speed is updated.
void UIPet::UpdateAbility() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  if (VacuumUnit* vacuum = player->m_Vacuum.get()) vacuum->UpdateTotalPower();
  player->UpdateMaxSpeed();
  if (VacuumUnit* vacuum = player->m_Vacuum.get()) vacuum->UpdateBagSize(false);
}

void UIPet::UpdateModel() {
  PetConfig* config = currentConfig.get();
  PetManager* pets = PetManager::Instance();
  if (!config || !pets) return;
  // Browsing onto a pet that is not owned stops here and leaves the pet in use with the player.
  // The same happens when the shown pet is already in use.
  if (config->Key() == pets->UseKey() || !pets->CheckOwn(config->Key())) return;
  pets->SetUse(config->Key());
  // The player made the new pet's model just now; it walks to the show point.
  if (PetUnit* pet = PlayerPet(); pet && showPoint) pet->InitFollowPoint(showPoint.get(), false);
}

// Takes no payment itself; the caller deducts the price first.
void UIPet::DoUpgrade() {
  if (nowLv >= maxLv) return;
  nowLv = std::min(nowLv + 1, maxLv);
  // The saved level is raised before UpdateAbility recalculates the player's values, and before
  // the event below reads petSkillLvQF, which this closure sets.
  if (onDoUpgrade) onDoUpgrade();
  UpdateInfo();
  UpdateAbility();
  PetConfig* config = currentConfig.get();
  QuillfenHelper::Track("petShop", {2, config ? config->Key() : std::string(), petSkillLvQF});
}

void UIPet::AddCurrentPet() {
  PetConfig* config = currentConfig.get();
  PetManager* pets = PetManager::Instance();
  if (!config || !pets) return;
  // Ownership must be recorded first, since UpdateButtonState and UpdateModel both ask CheckOwn.
  pets->AddPet(config->Key());
  UpdateButtonState();
  UpdateModel();
  UpdateAbility();
}

void UIPet::ButtonEvent_Arrow(bool left) {
  const int next = showIndex + (left ? -1 : 1);
  PetConfig* config = PetAt(next);
  // A step past either end leaves the index and the shown pet as they were, without sound or
  // vibration.
  if (!config) return;
  showIndex = next;
  UpdateArrows();
  // UpdateModel works on currentConfig, so the new pet has to be set up before it is called.
  InitPet(config);
  UpdateModel();
  UpdateAbility();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIPet::ButtonEvent_Upgrade() {
  // A pet at its last level (or without an ability) has nothing to sell: nothing is paid.
  if (GameData::GetDiamond() < nextMoney || nowLv >= maxLv) return;
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  // SetDiamond takes a change, not a new balance, hence the minus sign. Payment and event come
  // before DoUpgrade because its UpdateInfo call overwrites nextMoney with the following level's
  // price.
  GameData::SetDiamond(-nextMoney, std::nullopt, true);
  QuillfenHelper::Track("useDiamond", {nextMoney, 5, GameData::GetDiamond()});
  DoUpgrade();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIPet::ButtonEvent_Buy() {
  PetConfig* config = currentConfig.get();
  PetManager* pets = PetManager::Instance();
  // The ownership check keeps a repeated press from paying twice for the same pet.
  if (!config || !pets || pets->CheckOwn(config->Key())) return;
  if (GameData::GetDiamond() < config->Diamond) return;
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  GameData::SetDiamond(-config->Diamond, std::nullopt, true);
  AddCurrentPet();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIPet::ButtonEvent_Video() {
  // The pet asked for is the one unlocked, even if the window went or moved on meanwhile.
  PetConfig* config = currentConfig.get();
  const std::string key = config ? config->Key() : std::string();
  // Works from the copied key and does not touch the window. It returns false when there is
  // nothing to add: no key, no manager, or a pet owned already.
  auto unlock = [key](bool) {
    PetManager* pets = PetManager::Instance();
    if (key.empty() || !pets || pets->CheckOwn(key)) return false;
    pets->AddPet(key);
    return true;
  };
  // Refreshes the window just when it still shows the unlocked pet; after browsing on, the pet is
  // owned but not put in use by this step.
  auto show = [key](UIPet& w, bool) {
    if (!w.currentConfig || w.currentConfig->Key() != key) return;
    w.UpdateButtonState();
    w.UpdateModel();
    w.UpdateAbility();
  };
  AdsManager::ShowRewardedVideo(AdsManager::ERewardVideoType::PetUnlock, nullptr,
                                AdsManager::Reward(unlock, engine::Ref<UIPet>(this), show));
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIPet::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UIPet::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
  QuillfenHelper::Track("petShop", {3});
  // Undoes what Start set up: the camera leaves the pet machine's view and the pet goes from the
  // show point back to following the player's pet point.
  if (CameraController* camera = CameraController::Instance()) camera->SetDefaultViewMode(false);
  PlayerController* player = PlayerController::Instance();
  if (PetUnit* pet = PlayerPet(); pet && player) pet->InitFollowPoint(player->m_PetPoint.get(), false);
}
