// The generator window over small tables made here: the first opening starts the generator's
// clock, a later one catches up; the store's value, fill and sell button; selling (rounded up, the
// coins flying from the store label) and an empty store; every accrual refreshing the store while
// open and none after closing; tabs, camera and tracking through the window registry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/GameSetting.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/GeneratorSetting.h"
#include "support/InFrame.h"
#include "support/WriteCuts.h"
#include "ui/MachineWindowFixture.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIGenerator.h"

using namespace engine;

namespace {

class GeneratorWindow : public nztest::MachineWindowFixture {
 protected:
  void SetUp() override {
    MachineWindowFixture::SetUp();
    auto& table = nztest::AddAsset<GeneratorSetting>(GeneratorSetting::kResourceName);
    auto& tier = nztest::AddAsset<GeneratorConfig>("Test/Window/Generator01");
    tier.Price = 3;
    table.Configs = {{"Test/Window/Generator01"}};
    table.PriceLv = {{0, 1.5f}};
    table.SpeedLv = {{0, 10}};
    table.StorageLv = {{0, 100}};
    generators_ = nztest::AddManager<GeneratorManager>();
  }
  UIGenerator* Open() {
    UIGenerator* w = manager().OpenWindow<UIGenerator>(EUIName::Generator);
    Step();
    return w;
  }
  GeneratorManager* generators_ = nullptr;
};

}  // namespace

TEST_F(GeneratorWindow, TheFirstOpeningStartsTheClockALaterOneCatchesUp) {
  ASSERT_FALSE(generators_->IsOpen());
  UIGenerator* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(UIGenerator::Instance(), w);
  EXPECT_TRUE(generators_->IsOpen());
  EXPECT_EQ(Prefs::GetInt("_GeneratorOpen_", 0), 1);
  EXPECT_EQ(generators_->LastTimeStamp(), Time::UtcNowMillis() / 1000);
  EXPECT_EQ(generators_->Count(), 0);
  w->Close();
  Step(8);

  // Three minutes later, while no window listened.
  clock().Advance(180.0);
  generators_->lastUpdateTime = Time::realtimeSinceStartup();
  generators_->updateInterval = 1e9f;
  w = Open();
  EXPECT_EQ(generators_->Count(), 30);
  EXPECT_EQ(w->Label_Fill->text(), "30/100");
}

TEST_F(GeneratorWindow, SellingTheStore) {
  generators_->SetIsOpen(true);
  generators_->m_Data.Count = 7;
  SetCoins(5);
  std::vector<std::optional<Vector3>> flights;
  GameData::OnCoinUpdate().Add([&](int, std::optional<Vector3> from) { flights.push_back(from); });
  UIGenerator* w = Open();
  // 7 units × 3 coins × 1.5, rounded up.
  EXPECT_EQ(w->sellMoney, 32);
  EXPECT_EQ(w->Label_StoreNum->text(), "Coins 32");
  EXPECT_EQ(w->Label_Fill->text(), "7/100");
  EXPECT_FLOAT_EQ(w->SliderStore->value(), 0.07f);
  EXPECT_TRUE(w->Btn_Sell->IsInteractable());
  ASSERT_TRUE(Click(EUIName::Generator, "Panel/Root_Store/Btn_Sell"));
  EXPECT_EQ(GameData::GetCoin(), 37);
  ASSERT_EQ(flights.size(), 1u);
  ASSERT_TRUE(flights[0].has_value());
  EXPECT_EQ(*flights[0], w->Label_Fill->transform().position());
  EXPECT_EQ(generators_->Count(), 0);
  EXPECT_NE(Prefs::GetString("GeneratorData", "").find("\"Count\":0"), std::string::npos);
  const auto sold = Tracked("generators").back();
  EXPECT_EQ(Param<int>(sold, 0), 2);
  EXPECT_EQ(Param<std::string>(sold, 1), "Generator01");
  EXPECT_EQ(Param<int>(sold, 4), 32);

  // The empty store: the button is off; a press still sounds and changes nothing.
  EXPECT_FALSE(w->Btn_Sell->IsInteractable());
  EXPECT_EQ(w->Label_StoreNum->text(), "Coins 0");
  const int button = SoundId("Common:button");
  const std::size_t reported = Tracked("generators").size();
  w->ButtonEvent_Sell();
  EXPECT_NE(SoundId("Common:button"), button);
  EXPECT_EQ(GameData::GetCoin(), 37);
  EXPECT_EQ(Tracked("generators").size(), reported);
}

// The generator window, with every write of the store cut in turn.
using GeneratorSaves = nztest::WithWriteCuts<GeneratorWindow>;

// Selling the store saves the coins and the emptied store: a kill at any moment of that save keeps
// both or neither, so the next launch neither sells the same units again nor loses their coins.
TEST_F(GeneratorSaves, AKillWhileTheStoreSellsKeepsTheCoinsAndTheEmptiedStoreTogether) {
  generators_->SetIsOpen(true);
  generators_->m_Data.Count = 7;
  generators_->Save();
  SetCoins(5);
  UIGenerator* w = Open();
  ASSERT_EQ(w->sellMoney, 32);
  ASSERT_TRUE(cuts_.Record(dataDir() + "/prefs.db", [&] { nztest::RunInFrame(engine(), [w] { w->ButtonEvent_Sell(); }); }));
  ASSERT_EQ(GameData::GetCoin(), 37);
  cuts_.ForEachKill([&](engine::PrefsStore& next) {
    const std::string store = next.GetString("GeneratorData");
    const bool sold = store.find("\"Count\":0") != std::string::npos;
    EXPECT_EQ(next.GetInt("Coin"), sold ? 37 : 5) << store;
  });
}

TEST_F(GeneratorWindow, AccrualsRefreshTheStoreOnlyWhileOpen) {
  generators_->SetIsOpen(true);
  UIGenerator* w = Open();
  EXPECT_EQ(w->Label_Fill->text(), "0/100");
  clock().Advance(60.0);
  Step(2);
  EXPECT_EQ(generators_->Count(), 10);
  EXPECT_EQ(w->Label_Fill->text(), "10/100");
  EXPECT_EQ(w->sellMoney, 45);
  w->Close();
  EXPECT_EQ(generators_->OnCountUpdate.Count(), 0u);
  Step(8);
  clock().Advance(60.0);
  Step(2);
  EXPECT_EQ(generators_->Count(), 20);
}

TEST_F(GeneratorWindow, TabsCameraAndTracking) {
  const std::size_t before = Tracked("generators").size();
  UIGenerator* w = Open();
  EXPECT_NE(w->GetComponentInChildren<PlayerInfoItem>(), nullptr);
  EXPECT_EQ(camera_->target.get(), &Machine(CarMachine::Generator)->transform());
  EXPECT_FLOAT_EQ(camera_->targetFOV, 15.0f);
  EXPECT_FLOAT_EQ(camera_->targetSpeed, 5.0f);
  EXPECT_EQ(camera_->targetDir, w->CameraDir);
  ASSERT_EQ(w->Tab.size(), 2u);
  EXPECT_TRUE(w->Tab[0]->activeSelf());
  EXPECT_FALSE(w->Btn_Tab[0]->IsInteractable());
  ASSERT_TRUE(Click(EUIName::Generator, "Panel/Btn_Tab1"));
  EXPECT_FALSE(w->Tab[0]->activeSelf());
  EXPECT_TRUE(w->Tab[1]->activeSelf());
  EXPECT_TRUE(w->Btn_Tab[0]->IsInteractable());
  EXPECT_FALSE(w->Btn_Tab[1]->IsInteractable());
  ASSERT_TRUE(Click(EUIName::Generator, "Panel/Btn_Close"));
  EXPECT_EQ(camera_->targetDir, GameSetting::CameraFollowDir());
  EXPECT_FLOAT_EQ(camera_->targetFOV, GameSetting::CameraDefaultFOV());
  std::vector<int> codes;
  for (const auto& r : Tracked("generators")) codes.push_back(Param<int>(r, 0));
  codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(codes, (std::vector<int>{1, 5}));
  Step(8);
  EXPECT_EQ(Listed(), "");
}
