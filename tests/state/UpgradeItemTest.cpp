// The upgrade rows inside the upgrade window, over small tables made here: what each of the eight
// rows shows at a middle and at the last level (value, price, gain, bar, ticks, buttons), the
// rounding of shown values, and what a purchase does and reports for each way of paying.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "native/KTApplication.h"
#include "native/plugin/DesktopPlugin.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "support/EngineFixture.h"
#include "tests/state/ItemFixtures.h"
#include "ui/GuideManager.h"
#include "ui/UIUpgrade.h"
#include "ui/UpgradeItem.h"

using Kind = UpgradeItem::EUpgrade;

namespace {

// Puts small upgrade tables, the two managers, the UI root and a current level in place, then
// offers helpers to set a level, open the window and read a row. A test sets levels and balance
// first and calls Open afterwards, because the rows fill when the window opens.
class UpgradeRows : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    engine::Screen::SetSize(720, 1280);
    auto& table = nztest::AddAsset<VacuumSetting>(VacuumSetting::kResourceName);
    // Both models get the same tables, so the numbers in the cases do not depend on which one is
    // in use.
    for (const char* name : {"Test/Upgrade/ModelA", "Test/Upgrade/ModelB"}) {
      auto& model = nztest::AddAsset<VacuumConfig>(name);
      // The position in the list is the level, and each entry holds the price of reaching it and
      // its value. Level 0 costs nothing and the last level of this table is 3.
      model.WindPowerLv = {{0, 10}, {30, 14}, {60, 18}, {120, 23}};
      model.WindRotateLv = {{0, 5}, {25, 7}, {50, 9}};
      // Ten times its last value lies beyond 16 bits.
      model.SuckPowerLv = {{0, 100}, {40, 120}, {80, 150}, {160, 185}, {320, 4000}};
      // Here the third number is the one the row shows: level 1 reads "Parts 2".
      model.PartsLv = {{0, 5, 1}, {35, 8, 2}, {70, 12, 4}};
    }
    table.Configs = {{"Test/Upgrade/ModelA"}, {"Test/Upgrade/ModelB"}};
    table.BagSizeLv = {{0, 30}, {40, 45}, {90, 60}, {170, 80}};
    table.PlayerSpeedLv = {{0, 4.0f}, {50, 4.5f}, {100, 5.25f}};
    table.DroneSpeedLv = {{0, 2.0f}, {20, 2.25f}, {45, 2.5f}};
    table.DroneSizeLv = {{0, 20}, {15, 30}, {30, 45}};
    levels_ = nztest::AddManager<LevelDataManager>();
    data_ = nztest::AddManager<PlayerDataManager>();
    engine::InstantiateTemplate("UI/UIRoot");
    level_ = &nztest::AddAsset<LevelConfig>("Test/Upgrade/Level");
    // The current level has index 0, the index under which the purchase test looks up the upgrade
    // count.
    level_->Index = 0;
    GameManager::SetCurrentLevel(level_);
    levels_->AddLevePlayTimes(0);
    Step();
  }

  // A fresh window over the saved levels; its rows fill on their first frame, those of the
  // second tab once it is shown.
  UIUpgrade* Open() {
    if (window_) engine::Destroy(&window_->gameObject());
    window_ = engine::InstantiateTemplate("UI/Upgrade")->GetComponent<UIUpgrade>();
    Step();
    // The second tab has to be shown for one frame for its rows to fill; the window then goes back
    // to the first.
    window_->SelectTab(1);
    Step();
    window_->SelectTab(0);
    return window_;
  }
  // Needs an open window. Empty entries are skipped, and a kind without a row gives null.
  UpgradeItem* Row(Kind kind) const {
    for (auto& r : window_->AllUpgradeItem)
      if (r && r->ItemType == kind) return r.get();
    return nullptr;
  }
  // Looks at the button's own switch and not at its parents', so rows in the tab that is not shown
  // can be checked too.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
  static int ActiveTicks(const UpgradeItem& row) {
    int n = 0;
    // The condition counts as 0 or 1, and an empty entry adds 0.
    for (auto& line : row.List_Line) n += line && line->gameObject().activeSelf();
    return n;
  }
  void SetLevel(Kind kind, int level) {
    switch (kind) {
      case Kind::WindPower: data_->SetWindPowerLv(level); break;
      case Kind::WindRotate: data_->SetWindRotateLv(level); break;
      case Kind::SuckPower: data_->SetSuckPowerLv(level); break;
      case Kind::Parts: data_->SetPartsLv(level); break;
      case Kind::Bag: data_->SetBagLv(level); break;
      case Kind::PlayerSpeed: data_->SetPlayerSpeedLv(level); break;
      case Kind::DroneSpeed: data_->SetDroneSpeedLv(level); break;
      case Kind::DroneSize: data_->SetDroneSizeLv(level); break;
      case Kind::None: break;
    }
  }
  static int Coins() { return GameData::GetCoin(); }
  // GameData::SetCoin takes a change and not a balance, so the difference is passed: from 60 to 59
  // that is -1.
  static void SetCoins(int n) { GameData::SetCoin(n - GameData::GetCoin()); }
  static int SoundId(const char* key) {
    auto it = Common::SoundIds().find(key);
    // -1 stands for a key without an entry, so the first play of a sound also shows as a change of
    // id.
    return it == Common::SoundIds().end() ? -1 : it->second;
  }
  // Picks the "upgrade" records whose first parameter is 2. They are returned as copies, so the
  // result does not change when more records arrive.
  static std::vector<QuillfenHelper::Record> Upgrades() {
    std::vector<QuillfenHelper::Record> out;
    for (const auto& r : QuillfenHelper::PendingRecords())
      if (r.name == "upgrade" && !r.param.empty() && std::get<int>(r.param[0]) == 2) out.push_back(r);
    return out;
  }

  LevelDataManager* levels_ = nullptr;
  // Hides the member of the same name in the base fixture, which the start-up tests reset between
  // runs.
  PlayerDataManager* data_ = nullptr;
  LevelConfig* level_ = nullptr;
  UIUpgrade* window_ = nullptr;
};

}  // namespace

TEST_F(UpgradeRows, EachKindShowsItsValuePriceGainBarAndButtons) {
  // Wind power at level 1 as an example: the value 14 is shown ten times as large, as 140; the
  // price 60 is that of level 2; the gain is (18 - 14) * 10 = 40; and the bar stands at 1/3.
  struct Case {
    Kind kind;
    int level;
    const char* info;
    int price;  // 0: the row opened at its last level
    // Rounded from the exact difference and not taken from the two shown values: the player's
    // speed goes from 45 to 52 on screen, yet the gain reads +8, from 7.5.
    const char* gain;
    int last;
  } cases[] = {
      {Kind::WindPower, 1, "Wind power 140", 60, "+40 wind", 3},
      {Kind::WindPower, 3, "Wind power 230", 0, "+0 wind", 3},
      {Kind::WindRotate, 1, "Wind spin 70", 50, "+20 spin", 2},
      {Kind::WindRotate, 2, "Wind spin 90", 0, "+0 spin", 2},
      {Kind::SuckPower, 2, "Suction 1500", 160, "+350 suction", 4},
      {Kind::SuckPower, 4, "Suction 40000", 0, "+0 suction", 4},
      {Kind::Parts, 1, "Parts 2", 70, "+2 parts", 2},
      {Kind::Parts, 2, "Parts 4", 0, "+0 parts", 2},
      {Kind::Bag, 1, "Bag 45", 90, "+15 bag", 3},
      {Kind::Bag, 3, "Bag 80", 0, "+0 bag", 3},
      // Halves go to the even neighbour: 7.5 shows 8, 52.5 shows 52, 22.5 shows 22, 2.5 shows 2.
      {Kind::PlayerSpeed, 1, "Speed 45", 100, "+8 speed", 2},
      {Kind::PlayerSpeed, 2, "Speed 52", 0, "+0 speed", 2},
      {Kind::DroneSpeed, 1, "Drone speed 22", 45, "+2 drone speed", 2},
      {Kind::DroneSpeed, 2, "Drone speed 25", 0, "+0 drone speed", 2},
      {Kind::DroneSize, 1, "Drone size 30", 30, "+15 drone size", 2},
      {Kind::DroneSize, 2, "Drone size 45", 0, "+0 drone size", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UpgradeItem::KindName(c.kind) + " at " + std::to_string(c.level));
    SetLevel(c.kind, c.level);
    // Set before the window opens, so the buttons are first chosen with a balance that just covers
    // the price. At the last level that is 0.
    SetCoins(c.price);
    Open();
    UpgradeItem* row = Row(c.kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Label_Info->text(), c.info);
    EXPECT_EQ(row->Label_Money->text(), std::to_string(c.price));
    EXPECT_EQ(row->Label_BtnCoinInfo->text(), c.gain);
    EXPECT_EQ(row->Label_BtnVideoInfo->text(), c.gain);
    EXPECT_FLOAT_EQ(row->ProgressFill->fillAmount(), static_cast<float>(c.level) / static_cast<float>(c.last));
    // One tick per level step, the last at the bar's end.
    ASSERT_EQ(ActiveTicks(*row), c.last);
    // The bar is 553 long. With three steps the ticks stand at about 184.3, 368.7 and 553. The
    // count is asserted first because the loop indexes the list.
    for (int i = 1; i <= c.last; ++i)
      EXPECT_FLOAT_EQ(row->List_Line[i - 1]->anchoredPosition().x, 553.0f / static_cast<float>(c.last) * i);
    const bool atLast = c.level == c.last;
    EXPECT_EQ(Shown(row->Btn_Max), atLast);
    // A balance equal to the price buys with coins; one coin less asks for a video.
    EXPECT_EQ(Shown(row->Btn_Coin), !atLast);
    EXPECT_FALSE(Shown(row->Btn_Video));
    if (!atLast) {
      SetCoins(c.price - 1);
      // The balance changed while the window was open, so the buttons are refreshed without
      // filling the rows anew.
      window_->UpdateItemButton();
      EXPECT_FALSE(Shown(row->Btn_Coin));
      EXPECT_TRUE(Shown(row->Btn_Video));
    }
    // Puts this kind back to level 0, so the next case differs from a fresh state only in its own
    // kind.
    SetLevel(c.kind, 0);
  }
}

TEST_F(UpgradeRows, ShownValuesRoundHalvesToEvenWithin32Bits) {
  // Converting a float beyond the range of int is undefined in C++, so the largest values must be
  // held at the limits and NaN must give 0. 32767.5 goes up because 32768 is the even neighbour,
  // and 40000 must not be cut to 16 bits.
  struct Case {
    float value;
    int shown;
  } cases[] = {{2.5f, 2},     {3.5f, 4},        {-2.5f, -2},       {4.49f, 4},   {32767.5f, 32768},
               {40000.0f, 40000}, {-40000.0f, -40000}, {1e10f, INT_MAX}, {-1e10f, INT_MIN},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(UpgradeItem::RoundShown(c.value), c.shown) << c.value;
}

TEST_F(UpgradeRows, PurchasesRaiseTheLevelAndReportHowTheyWerePaid) {
  engine::SceneObject::Create("_BZLibraryEngine_")->AddComponent<KTApplication>();
  DesktopPlugin::Install();
  AdsManager::Init();
  Step(90);  // the stand-in ad service gets ready
  struct Case {
    const char* name;
    int coins, tickets;
    std::function<void(UpgradeItem&)> press;
    // Expected as the reported way of paying: 1 for coins, 2 for a video, 3 for a ticket. The
    // video button uses a ticket when there is one and plays a video otherwise.
    int code;  // 0: nothing bought
  } cases[] = {
      {"coins", 60, 0, [](UpgradeItem& r) { r.ButtonEvent_Coin(); }, 1},
      {"too few coins", 59, 0, [](UpgradeItem& r) { r.ButtonEvent_Coin(); }, 0},
      {"ticket", 0, 1, [](UpgradeItem& r) { r.ButtonEvent_Video(); }, 3},
      {"video", 0, 0, [](UpgradeItem& r) { r.ButtonEvent_Video(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to level 1 in each pass, as a purchase in the pass before has raised it to 2. The next
    // level costs 60, so 59 coins are one short.
    data_->SetWindPowerLv(1);
    SetCoins(c.coins);
    GameData::SetVideoTicket(c.tickets - GameData::GetVideoTicket());
    Open();
    UpgradeItem* row = Row(Kind::WindPower);
    // Records and counters add up over the passes, so each is noted before the press and compared
    // with its own earlier value.
    const std::size_t reported = Upgrades().size();
    // A sound that plays leaves a new id under its key, so an unchanged id means silence.
    const int button = SoundId("Common:button"), levelup = SoundId("Common:levelup");
    const int upgrades = levels_->GetLevelUpgradeTimes(0);
    const int bought = UpgradeItem::UpgradesBought();
    c.press(*row);
    // At 60 frames a second this is 2.5 seconds. The refused case waits as long, so a late
    // purchase would show as well.
    Step(150);  // a video plays for a while before it pays
    if (c.code == 0) {
      // Refused: nothing changes and nothing sounds.
      EXPECT_EQ(data_->WindPowerLv(), 1);
      EXPECT_EQ(Coins(), c.coins);
      EXPECT_EQ(SoundId("Common:button"), button);
      EXPECT_EQ(Upgrades().size(), reported);
      continue;
    }
    EXPECT_EQ(data_->WindPowerLv(), 2);
    // Coins pay the full 60 and leave 0; the other ways must not touch the balance.
    EXPECT_EQ(Coins(), c.code == 1 ? 0 : c.coins);
    EXPECT_EQ(GameData::GetVideoTicket(), 0);
    EXPECT_NE(SoundId("Common:button"), button);
    EXPECT_NE(SoundId("Common:levelup"), levelup);
    EXPECT_EQ(levels_->GetLevelUpgradeTimes(0), upgrades + 1);
    EXPECT_EQ(UpgradeItem::UpgradesBought(), bought + 1);
    // The row shows the new level at once.
    EXPECT_EQ(row->nowLv, 2);
    // The row now stands at level 2 and asks the price of level 3.
    EXPECT_EQ(row->Label_Money->text(), "120");
    ASSERT_EQ(Upgrades().size(), reported + 1);
    // Copied on purpose: Upgrades() returns a temporary list, and a plain reference into it would
    // dangle after this line.
    const QuillfenHelper::Record r = Upgrades().back();
    ASSERT_EQ(r.param.size(), 6u);
    EXPECT_EQ(std::get<int>(r.param[1]), 1);  // the vacuum's group
    EXPECT_EQ(std::get<std::string>(r.param[2]), "ModelA");
    EXPECT_EQ(std::get<std::string>(r.param[3]), "WindPower");
    EXPECT_EQ(std::get<int>(r.param[4]), c.code);
    // The level reported is the one reached, not the one the purchase started from.
    EXPECT_EQ(std::get<int>(r.param[5]), 2);
  }
  // At the last level the row buys nothing, whatever is pressed.
  data_->SetWindPowerLv(3);
  SetCoins(1000);
  Open();
  // Called directly, past the buttons, so the limit must hold in DoUpgrade itself. With 1000 coins
  // at hand, lack of money cannot be the reason for the refusal.
  Row(Kind::WindPower)->DoUpgrade(1);
  EXPECT_EQ(data_->WindPowerLv(), 3);
}
