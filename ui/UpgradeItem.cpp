/*
 * Shows one stat's level, price and gain, and carries out its purchase. Read joins the saved
 * record with the level table into a Stat; the row copies that into its fields, which stay as they
 * are until UpdateData runs again. A coin press pays and goes through DoUpgrade, while a video
 * press reaches the static Upgrade from the reward callback. Upgrade reads the record afresh,
 * raises the level, applies it to the player, and then updates the window, the tutorial, the
 * counters, tracking and effects.
 */
#include "ui/UpgradeItem.h"

#include <cmath>
#include <limits>

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/CarController.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "field/VacuumUnit.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelTicks.h"
#include "state/LocalizationSetting.h"
#include "state/PlayerDataManager.h"
#include "state/TUtility.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "ui/GuideManager.h"
#include "ui/UIUpgrade.h"

using Kind = UpgradeItem::EUpgrade;
using Video = AdsManager::ERewardVideoType;

NZ_DEFINE_COMPONENT(UpgradeItem) {
  t.Field("ItemType", &UpgradeItem::ItemType)
      .Field("Label_Info", &UpgradeItem::Label_Info)
      .Field("Label_Money", &UpgradeItem::Label_Money)
      .Field("Label_BtnCoinInfo", &UpgradeItem::Label_BtnCoinInfo)
      .Field("Label_BtnVideoInfo", &UpgradeItem::Label_BtnVideoInfo)
      .Field("Btn_Video", &UpgradeItem::Btn_Video)
      .Field("Btn_Coin", &UpgradeItem::Btn_Coin)
      .Field("Btn_Max", &UpgradeItem::Btn_Max)
      .Field("ProgressFill", &UpgradeItem::ProgressFill)
      .Field("Obj_Line", &UpgradeItem::Obj_Line)
      .Method("Init", &UpgradeItem::Init)
      .Method("UpdateData", &UpgradeItem::UpdateData)
      .Method("UpdateButton", &UpgradeItem::UpdateButton)
      .Method("DoUpgrade", &UpgradeItem::DoUpgrade)
      .Method("ButtonEvent_Coin", &UpgradeItem::ButtonEvent_Coin)
      .Method("ButtonEvent_Video", &UpgradeItem::ButtonEvent_Video);
}

namespace {

int& Bought() {
  static PerRun<int> count;
  return *count;
}

// One stat as the row sees it: its saved level, its level table as (money, value) pairs, and how
// it is shown and reported.
struct Stat {
  // An index into rows, so the last level is rows.size() - 1.
  int level = 0;
  std::vector<std::pair<int, float>> rows;
  // Already multiplied by ten when times10 is set, whereas the values in rows stay as the table
  // has them.
  float current = 0.0f;
  bool times10 = false;
  Video video = Video::None;
  // Goes to tracking: 1 for the vacuum model's four stats, 2 for the bag and player speed, 3 for
  // the drone.
  int group = 0;
};

// The getter picks the value member, so int, float and part-count tables all end up as the same
// list of pairs.
template <class Row, class Get>
std::vector<std::pair<int, float>> Rows(const std::vector<Row>& table, Get value) {
  std::vector<std::pair<int, float>> out;
  out.reserve(table.size());
  for (const Row& r : table) out.emplace_back(r.money, static_cast<float>(value(r)));
  return out;
}

// Whole table values are multiplied before they become floats.
float Shown(int value, bool times10) { return static_cast<float>(times10 ? value * 10 : value); }
float Shown(float value, bool times10) { return times10 ? value * 10.0f : value; }

// The first four stats take their table from the vacuum model in use, the others from the shared
// settings. Without a record, a model or settings the table is empty, which callers treat as a
// stat with nothing left to buy.
Stat Read(Kind kind) {
  Stat s;
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return s;
  VacuumConfig* model = data->Vacuum();
  VacuumSetting* table = VacuumSetting::Instance();
  auto intValue = [](const VacuumSetting::ValueInt& r) { return r.value; };
  auto floatValue = [](const VacuumSetting::ValueFloat& r) { return r.value; };
  switch (kind) {
    case Kind::WindPower:
      // The assignment replaces the whole Stat with current at zero, so current has to be filled
      // in after it; the other cases follow the same order.
      s = {data->WindPowerLv(), model ? Rows(model->WindPowerLv, intValue) : decltype(s.rows){}, 0.0f, true,
           Video::UpgradeWindPower, 1};
      s.current = Shown(data->VacuumWindPower(), true);
      break;
    case Kind::WindRotate:
      s = {data->WindRotateLv(), model ? Rows(model->WindRotateLv, intValue) : decltype(s.rows){}, 0.0f, true,
           Video::UpgradeWindRotate, 1};
      s.current = Shown(data->VacuumWindRotate(), true);
      break;
    case Kind::SuckPower:
      s = {data->SuckPowerLv(), model ? Rows(model->SuckPowerLv, intValue) : decltype(s.rows){}, 0.0f, true,
           Video::UpgradeSuckPower, 1};
      s.current = Shown(data->VacuumSuckPower(), true);
      break;
    case Kind::Parts:
      s = {data->PartsLv(),
           model ? Rows(model->PartsLv, [](const VacuumSetting::Parts& r) { return r.partNum; }) : decltype(s.rows){},
           0.0f, false, Video::UpgradeParts, 1};
      s.current = Shown(data->VacuumPartsNum(), false);
      break;
    case Kind::Bag:
      s = {data->BagLv(), table ? Rows(table->BagSizeLv, intValue) : decltype(s.rows){}, 0.0f, false,
           Video::UpgradeBag, 2};
      s.current = Shown(data->BagSize(), false);
      break;
    case Kind::PlayerSpeed:
      s = {data->PlayerSpeedLv(), table ? Rows(table->PlayerSpeedLv, floatValue) : decltype(s.rows){}, 0.0f, true,
           Video::UpgradePlayerSpeed, 2};
      s.current = Shown(data->PlayerSpeed(), true);
      break;
    case Kind::DroneSpeed:
      s = {data->DroneSpeedLv(), table ? Rows(table->DroneSpeedLv, floatValue) : decltype(s.rows){}, 0.0f, true,
           Video::UpgradeDroneSpeed, 3};
      s.current = Shown(data->DroneSpeed(), true);
      break;
    case Kind::DroneSize:
      s = {data->DroneSizeLv(), table ? Rows(table->DroneSizeLv, intValue) : decltype(s.rows){}, 0.0f, false,
           Video::UpgradeDroneSize, 3};
      s.current = Shown(data->DroneSize(), false);
      break;
    case Kind::None:
      break;
  }
  return s;
}

// Adds one level with no upper check; Upgrade compares the level with the table before calling it.
void Raise(Kind kind) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return;
  switch (kind) {
    case Kind::WindPower: data->SetWindPowerLv(data->WindPowerLv() + 1); break;
    case Kind::WindRotate: data->SetWindRotateLv(data->WindRotateLv() + 1); break;
    case Kind::SuckPower: data->SetSuckPowerLv(data->SuckPowerLv() + 1); break;
    case Kind::Parts: data->SetPartsLv(data->PartsLv() + 1); break;
    case Kind::Bag: data->SetBagLv(data->BagLv() + 1); break;
    case Kind::PlayerSpeed: data->SetPlayerSpeedLv(data->PlayerSpeedLv() + 1); break;
    case Kind::DroneSpeed: data->SetDroneSpeedLv(data->DroneSpeedLv() + 1); break;
    case Kind::DroneSize: data->SetDroneSizeLv(data->DroneSizeLv() + 1); break;
    case Kind::None: break;
  }
}

// The new level takes effect on the player; the drone reads its values itself.
void Refresh(Kind kind) {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  // The player may hold no vacuum; the saved level is raised all the same, and only the immediate
  // update is skipped.
  VacuumUnit* vacuum = player->m_Vacuum.get();
  switch (kind) {
    case Kind::WindPower: if (vacuum) vacuum->UpdateWindPower(true); break;
    case Kind::WindRotate: if (vacuum) vacuum->UpdateWindRotate(true); break;
    case Kind::SuckPower: if (vacuum) vacuum->UpdateSuckPower(true); break;
    case Kind::Parts: if (vacuum) vacuum->UpdateParts(true); break;
    case Kind::Bag: if (vacuum) vacuum->UpdateBagSize(true); break;
    case Kind::PlayerSpeed: player->UpdateMaxSpeed(); break;
    default: break;
  }
}

// Replaces the first {0} only; a text without one comes back unchanged. "Speed {0}" with 12 gives
// "Speed 12".
std::string Format(const std::string& key, int number) {
  std::string text = LocalizationSetting::GetString(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

void Effect(const std::string& path, const engine::Vector3& at) {
  engine::SceneObject* effect = engine::InstantiateTemplate(path);
  if (!effect) return;
  effect->transform().SetPosition(at);
  auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>();
  // The effect removes itself after one run of its particles, or with no delay when it has none.
  engine::Destroy(effect, particles ? particles->main.duration : 0.0f);
}

void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace

// The names must stay in the order of the enum, because the value is the index. A value outside
// the list gives its digits, so 9 becomes "9".
std::string UpgradeItem::KindName(EUpgrade kind) {
  static const char* const kNames[] = {"None",       "WindPower",   "WindRotate", "SuckPower", "Parts",
                                       "Bag",        "PlayerSpeed", "DroneSpeed", "DroneSize"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::to_string(i);
}

// For example, 2.5 gives 2 and 3.5 gives 4; a value that is not a number gives 0.
int UpgradeItem::RoundShown(float value) {
  if (std::isnan(value)) return 0;
  // The default rounding mode takes halves to the even neighbour.
  const double rounded = std::nearbyint(static_cast<double>(value));
  // Converting an out-of-range double to int is undefined, so both limits are tested first. A
  // double holds them exactly, while a float could not hold the upper one.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int UpgradeItem::UpgradesBought() { return Bought(); }
void UpgradeItem::CountUpgradeBought() { ++Bought(); }

void UpgradeItem::Start() { Init(); }

void UpgradeItem::Init() {
  UpdateData();
  // The ticks need maxLv, so UpdateData has to run before this. UpdateData alone does not place
  // them again; a row whose table changes length needs Init.
  LevelTicks::Place(List_Line, Obj_Line.get(), ProgressFill ? ProgressFill->transform().parent() : nullptr, maxLv,
                    kBarLength);
}

void UpgradeItem::UpdateData() {
  const Stat s = Read(ItemType);
  QFRVType = s.video;
  nowLv = s.level;
  // Five table rows give a last level of 4; an empty table gives 0, which shows the row as
  // finished.
  maxLv = s.rows.empty() ? 0 : static_cast<int>(s.rows.size()) - 1;
  nowValue = s.current;
  // At the last level there is no next row to read, so nextMoney and nextAdd keep what they held;
  // the price buttons are hidden then.
  if (nowLv < maxLv && nowLv >= 0) {
    // A table row holds the price of reaching it. At level 2 the price is row 3's money and the
    // gain is row 3's value less row 2's: 1.5 to 1.8 with times10 shows as 3.
    const auto& next = s.rows[static_cast<std::size_t>(nowLv + 1)];
    const auto& now = s.rows[static_cast<std::size_t>(nowLv)];
    nextMoney = next.first;
    nextAdd = s.times10 ? (next.second - now.second) * 10.0f : next.second - now.second;
  }
  // Must come before UpdateButton, which reads the state of this button to decide whether the
  // other two may show.
  Show(Btn_Max, nowLv >= maxLv);
  UpdateButton();
  if (Label_Money) Label_Money->SetText(std::to_string(nextMoney));
  // The text key is built from the enum value: Bag, which is 5, reads 3005 for its current value
  // and 3205 for its gain.
  if (Label_Info) Label_Info->SetText(Format(std::to_string(static_cast<int>(ItemType) + 3000), RoundShown(nowValue)));
  const std::string gain = Format(std::to_string(static_cast<int>(ItemType) + 3200), RoundShown(nextAdd));
  if (Label_BtnCoinInfo) Label_BtnCoinInfo->SetText(gain);
  if (Label_BtnVideoInfo) Label_BtnVideoInfo->SetText(gain);
  if (ProgressFill) ProgressFill->SetFillAmount(LevelTicks::Fill(nowLv, maxLv));
}

// Chooses between the buttons from the price already stored, without reading the level again, so
// it is enough when only the coins have changed. A balance equal to the price counts as
// affordable: 500 coins against 500 shows the coin button.
void UpgradeItem::UpdateButton() {
  if (Btn_Max && Btn_Max->gameObject().activeSelf()) {
    Show(Btn_Video, false);
    Show(Btn_Coin, false);
    return;
  }
  const bool afford = GameData::GetCoin() >= nextMoney;
  Show(Btn_Video, !afford);
  Show(Btn_Coin, afford);
}

void UpgradeItem::ButtonEvent_Coin() {
  if (GameData::GetCoin() < nextMoney) return;
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  // Payment comes before the upgrade because DoUpgrade ends in UpdateData, which overwrites
  // nextMoney with the following level's price and picks the buttons by the coins left.
  GameData::SetCoin(-nextMoney, std::nullopt, true);
  DoUpgrade(1);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UpgradeItem::ButtonEvent_Video() {
  // A ticket spent on this press reports as such; the callback's own flag is not used.
  const bool ticket = GameData::GetVideoTicket() > 0;
  // Copied so that the reward can raise the level without touching the row, which may be gone by
  // the time the video ends.
  const Kind kind = ItemType;
  // The reward has two parts: the first buys the level, the second redraws the row it gets through
  // the reference. It calls Upgrade directly, so the level is checked against the record at that
  // moment, not against the fields stored at the press.
  AdsManager::ShowRewardedVideo(QFRVType, nullptr,
                                AdsManager::Reward([kind, ticket](bool) { return Upgrade(kind, ticket ? 3 : 2); },
                                                   engine::Ref<UpgradeItem>(this),
                                                   [](UpgradeItem& row, bool) { row.UpdateData(); }));
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UpgradeItem::DoUpgrade(int QFUpgradeType) {
  // A quick stop on the stored fields; Upgrade repeats the test on the saved level, and the row is
  // redrawn only if that succeeds.
  if (nowLv >= maxLv) return;
  if (Upgrade(ItemType, QFUpgradeType)) UpdateData();
}

bool UpgradeItem::Upgrade(EUpgrade kind, int QFUpgradeType) {
  const Stat before = Read(kind);
  // The size is cast before subtracting, so an empty table gives -1 and is refused, where an
  // unsigned size would wrap to a huge number. With five rows, level 3 may still rise and level 4
  // may not.
  if (before.level >= static_cast<int>(before.rows.size()) - 1) return false;
  // The saved level goes up first, since Refresh passes no level along and the window's check must
  // already count this purchase.
  Raise(kind);
  Refresh(kind);
  // There may be no window by now, for instance when a video's reward arrives after it was closed.
  if (UIUpgrade* window = UIUpgrade::Instance()) {
    window->CheckVacuumMax();
    window->UpdateItemButton();
  }
  CountUpgradeBought();
  GuideManager::CheckFinish(GuideManager::DoUpgrade);
  if (LevelConfig* level = GameManager::CurrentLevel())
    if (LevelDataManager* levels = LevelDataManager::Instance()) levels->AddLevelUpgradeTimes(level->Index);
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumConfig* model = data ? data->Vacuum() : nullptr;
  // Read again so that tracking gets the level reached: a step from 2 to 3 reports 3.
  const Stat after = Read(kind);
  QuillfenHelper::Track("upgrade", {2, after.group, model ? model->name() : std::string(), KindName(kind),
                                    QFUpgradeType, after.level});
  if (CarController* car = CarController::Instance())
    if (car->PointUpgrade) Effect("Particles/chui", car->PointUpgrade->position());
  if (PlayerController* player = PlayerController::Instance())
    Effect("Particles/shengji", player->transform().position());
  Common::PlaySoundEffect("Common:levelup");
  return true;
}
