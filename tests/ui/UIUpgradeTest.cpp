// The upgrade window over small tables made here: the next-model panel in place of the four vacuum
// rows (when it shows, its price and buttons, its icon and label), switching models for coins or a
// video, a next model that cannot be read, the tabs, and the camera's upgrade view and tracking
// while the window is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/CameraController.h"
#include "native/KTApplication.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelDataManager.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "tests/state/ItemFixtures.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIUpgrade.h"
#include "ui/UiFixture.h"
#include "ui/UpgradeItem.h"

using namespace engine;
using nztest::Ints;
using nztest::UiFixture;

namespace {

// Three models make the cases reachable: from index 0 the next one costs 500, from index 1 it
// costs 900, and index 2 has no next one. The helpers below work on the tables and managers made
// here.
class UpgradeWindow : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto& table = nztest::AddAsset<VacuumSetting>(VacuumSetting::kResourceName);
    // Registers one model under `path`. With `levels` 2 each stat table gets two entries, so
    // levels 0 and 1 exist; any other count gives one entry, so level 0 is already the top.
    auto model = [](const char* path, int price, int levels) {
      auto& m = nztest::AddAsset<VacuumConfig>(path);
      m.WindPowerLv = m.WindRotateLv = m.SuckPowerLv = levels == 2 ? Ints({10, 20}) : Ints({10});
      m.PartsLv = levels == 2 ? std::vector<VacuumSetting::Parts>{{0, 5, 1}, {10, 6, 2}}
                              : std::vector<VacuumSetting::Parts>{{0, 5, 1}};
      m.UpgradeMoney = price;
    };
    // A model's price is what it costs to switch to it, not away from it: with ModelA in use the
    // panel asks ModelB's 500.
    model("Test/Window/ModelA", 0, 2);
    // The second model's tables hold a single level: it counts as maxed at once.
    model("Test/Window/ModelB", 500, 1);
    model("Test/Window/ModelC", 900, 2);
    table.Configs = {{"Test/Window/ModelA"}, {"Test/Window/ModelB"}, {"Test/Window/ModelC"}};
    table.BagSizeLv = Ints({30, 45});
    table.PlayerSpeedLv = nztest::Floats({4.0f, 4.5f});
    table.DroneSpeedLv = nztest::Floats({2.0f, 2.5f});
    table.DroneSizeLv = Ints({20, 30});
    nztest::AddManager<LevelDataManager>();
    data_ = nztest::AddManager<PlayerDataManager>();
    SceneObject* rig = SceneObject::Create("CameraRig");
    camera_ = rig->AddComponent<CameraController>();
    Step();
  }

  UIUpgrade* Open() {
    UIUpgrade* w = manager().OpenWindow<UIUpgrade>(EUIName::Upgrade);
    Step();
    return w;
  }
  // Level 5 lies past the end of both table sizes (top levels 1 and 0), so the four stats count as
  // maxed whichever model is in use.
  void MaxFourStats() {
    data_->SetWindPowerLv(5);
    data_->SetWindRotateLv(5);
    data_->SetSuckPowerLv(5);
    data_->SetPartsLv(5);
  }
  // GameData::SetCoin adds its argument to the balance, so the difference is passed: with 499
  // held, SetCoins(600) passes 101 and leaves 600.
  static void SetCoins(int n) { GameData::SetCoin(n - GameData::GetCoin()); }
  // Looks at the object's own active flag and not at its parents; an empty reference counts as
  // hidden.
  static bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
  // Collects the first parameter of the pending "upgrade" records in list order. Earlier records
  // stay in the list, so a caller has to compare with the size it saw before.
  static std::vector<int> Reported() {
    std::vector<int> codes;
    for (const auto& r : QuillfenHelper::PendingRecords())
      if (r.name == "upgrade") codes.push_back(std::get<int>(r.param[0]));
    return codes;
  }

  PlayerDataManager* data_ = nullptr;
  CameraController* camera_ = nullptr;
};

}  // namespace

TEST_F(UpgradeWindow, NextModelPanelShowsOnlyWithAllFourStatsMaxedAndAFurtherModel) {
  struct Case {
    const char* name;
    int model;
    bool maxed;
    int coins;
    bool panel, coinButton;
  } cases[] = {
      {"stats to go", 0, false, 1000, false, false},
      {"maxed, balance equals the price", 0, true, 500, true, true},
      {"maxed, one coin short", 0, true, 499, true, false},
      {"maxed on the last model", 2, true, 5000, false, false},
  };
  // The cases share one game and run in order. The unmaxed case has to come first, because nothing
  // in the loop lowers the stats again after MaxFourStats.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data_->SetVacuumIndex(c.model);
    if (c.maxed) MaxFourStats();
    SetCoins(c.coins);
    UIUpgrade* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Shown(w->RootVacuumMax), c.panel);
    EXPECT_EQ(Shown(w->RootVacuumItem), !c.panel);
    if (c.panel) {
      EXPECT_EQ(w->vacuumUpgradeMoney, 500);
      // A balance equal to the price is enough: 500 of 500 gives the coin button, 499 the video
      // button. The two exclude each other.
      EXPECT_EQ(Shown(w->Btn_VacuumUpgradeCoin), c.coinButton);
      EXPECT_EQ(Shown(w->Btn_VacuumUpgradeVideo), !c.coinButton);
      EXPECT_EQ(w->Label_VacuumUpgradeMoney->text(), "500");
      EXPECT_EQ(w->Label_VacuumUpgradeVideoMoney->text(), "500");
      // The next model's number, the icon of the one in use.
      EXPECT_EQ(w->Label_VacuumLv->text(), "Vacuum 2");
      EXPECT_EQ(w->Im_VacuumIcon->sprite()->name(), "ModelA");
    }
    w->Close();
    // Eight frames of 1/16 s are half a second, in which the closed window leaves the list, so the
    // next case opens a new one.
    Step(8);
  }
}

TEST_F(UpgradeWindow, ANextModelWithoutConfigurationIsNeverSold) {
  // Entry 1 is the one after the model in use, so its config can no longer be found although the
  // table still lists three models.
  VacuumSetting::Instance()->Configs[1].path.clear();
  nztest::ErrorLog errors;
  MaxFourStats();
  SetCoins(1000);
  UIUpgrade* w = Open();
  ASSERT_NE(w, nullptr);
  // No price can be read for it: the rows stay, and no button offers the model for nothing.
  EXPECT_FALSE(Shown(w->RootVacuumMax));
  EXPECT_TRUE(Shown(w->RootVacuumItem));
  EXPECT_TRUE(errors.Mentions("Vacuum model 1"));
  // Both handlers are called directly, past the hidden buttons. The 1000 coins would cover the
  // usual 500, so the refusal can only come from the unreadable model.
  w->ButtonEvent_VacuumUpgradeCoin();
  w->VacuumUpgrade();
  EXPECT_FALSE(UIUpgrade::NextVacuumModel());
  EXPECT_EQ(data_->VacuumIndex(), 0);
  EXPECT_EQ(GameData::GetCoin(), 1000);
}

TEST_F(UpgradeWindow, SwitchingModelsResetsTheFourRowsAndHidesThePanelUntilReopened) {
  MaxFourStats();
  SetCoins(499);
  UIUpgrade* w = Open();
  // The id stored for the button sound is taken to change with each play, and -1 stands for not
  // played yet. An equal id afterwards therefore means silence.
  const int sound = Common::SoundIds().count("Common:button") ? Common::SoundIds().at("Common:button") : -1;
  // Short of the price: nothing happens and nothing sounds.
  w->ButtonEvent_VacuumUpgradeCoin();
  EXPECT_EQ(data_->VacuumIndex(), 0);
  EXPECT_EQ(GameData::GetCoin(), 499);
  EXPECT_EQ(Common::SoundIds().count("Common:button") ? Common::SoundIds().at("Common:button") : -1, sound);

  SetCoins(600);
  // The window opened at 499 coins with the video button; running the check again at 600 brings up
  // the coin button.
  w->CheckVacuumMax();
  ASSERT_TRUE(Shown(w->Btn_VacuumUpgradeCoin));
  const int bought = UpgradeItem::UpgradesBought();
  w->ButtonEvent_VacuumUpgradeCoin();
  EXPECT_EQ(data_->VacuumIndex(), 1);
  EXPECT_EQ(GameData::GetCoin(), 100);
  EXPECT_EQ(UpgradeItem::UpgradesBought(), bought + 1);
  for (auto& row : w->VacuumItem) EXPECT_EQ(row->nowLv, 0) << UpgradeItem::KindName(row->ItemType);
  // The new model is maxed at once (single-level tables), yet the panel waits for a new check.
  EXPECT_FALSE(Shown(w->RootVacuumMax));
  EXPECT_TRUE(Shown(w->RootVacuumItem));
  const QuillfenHelper::Record last = QuillfenHelper::PendingRecords().back();
  EXPECT_EQ(last.name, "upgrade");
  EXPECT_EQ(std::get<int>(last.param[0]), 4);
  EXPECT_EQ(std::get<std::string>(last.param[2]), "ModelB");
  w->Close();
  Step(8);
  SetCoins(900);
  w = Open();
  EXPECT_TRUE(Shown(w->RootVacuumMax));
  EXPECT_EQ(w->vacuumUpgradeMoney, 900);
  EXPECT_EQ(w->Label_VacuumLv->text(), "Vacuum 3");
}

TEST_F(UpgradeWindow, AWatchedVideoSwitchesToTheNextModel) {
  SceneObject::Create("App")->AddComponent<KTApplication>();
  AdsManager::Init();
  fake_->Answer(52, "1");
  MaxFourStats();
  // With no coins only the video button can show, and the balance must still be 0 at the end: the
  // video replaces the price.
  SetCoins(0);
  UIUpgrade* w = Open();
  ASSERT_TRUE(Shown(w->Btn_VacuumUpgradeVideo));
  // Plays the plugin's side of a video: message 53 is sent only when it was watched, 55 in both
  // cases and last. The switch of model hangs on 53 having arrived.
  auto endVideo = [](bool watched) {
    if (watched) nztest::FakeNativePlugin::Reply(0, "NetA", 53);
    nztest::FakeNativePlugin::Reply(0, "NetA", 55);
  };
  auto button = [] { return Common::SoundIds().count("Common:button") ? Common::SoundIds().at("Common:button") : -1; };
  const int sound = button();
  w->ButtonEvent_VacuumUpgradeVideo();
  ASSERT_EQ(fake_->CallsOf(51).back().param, "VacuumMax");
  // The press sounds at once, whatever the video does.
  EXPECT_NE(button(), sound);
  // An abandoned video leaves the model and the panel as they were, so the button can be pressed
  // again below.
  endVideo(false);
  Step();
  EXPECT_EQ(data_->VacuumIndex(), 0);
  EXPECT_TRUE(Shown(w->RootVacuumMax));
  w->ButtonEvent_VacuumUpgradeVideo();
  endVideo(true);
  Step();
  EXPECT_EQ(data_->VacuumIndex(), 1);
  EXPECT_EQ(GameData::GetCoin(), 0);
  EXPECT_FALSE(Shown(w->RootVacuumMax));
  EXPECT_TRUE(Shown(w->RootVacuumItem));
  for (auto& row : w->VacuumItem) EXPECT_EQ(row->nowLv, 0) << UpgradeItem::KindName(row->ItemType);
}

TEST_F(UpgradeWindow, TabsCameraViewAndTrackingWhileOpen) {
  const std::size_t before = Reported().size();
  UIUpgrade* w = Open();
  ASSERT_EQ(w->Btn_Tab.size(), w->Tab.size());
  EXPECT_NE(w->GetComponentInChildren<PlayerInfoItem>(), nullptr);
  EXPECT_EQ(camera_->targetDir, GameSetting::CameraUpgradeDir());
  EXPECT_FLOAT_EQ(camera_->targetFOV, GameSetting::CameraUpgradeFOV());
  EXPECT_EQ(w->Label_Title->text(), "Vacuum");
  ASSERT_TRUE(Click(EUIName::Upgrade, "Panel/Btn_Tab1"));
  EXPECT_EQ(w->Label_Title->text(), "Bag and speed");
  EXPECT_FALSE(w->Btn_Tab[1]->IsInteractable());
  EXPECT_TRUE(w->Btn_Tab[0]->IsInteractable());
  EXPECT_FALSE(w->Tab[0]->activeSelf());
  EXPECT_TRUE(w->Tab[1]->activeSelf());
  ASSERT_TRUE(Click(EUIName::Upgrade, "Panel/Btn_Close"));
  // No Step separates the click from these checks: the camera goes back as the window starts to
  // close, not after it is gone.
  EXPECT_EQ(camera_->targetDir, GameSetting::CameraFollowDir());
  EXPECT_FLOAT_EQ(camera_->targetFOV, GameSetting::CameraDefaultFOV());
  std::vector<int> codes = Reported();
  codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(codes, (std::vector<int>{1, 3}));
  // A second close of a closing window changes nothing.
  w->Close();
  EXPECT_EQ(Reported().size(), before + 2);
  Step(8);
  EXPECT_EQ(Listed(), "");
}
