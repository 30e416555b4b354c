// Rewarded videos: the request's ticket, offline and not-ready branches, and the plugin's replies
// (loaded, started, rewarded, closed, clicked) driving the callbacks and the ad events, with the
// desktop plugin's own timing on the fake clock and with scripted replies.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"
#include "native/plugin/DesktopPlugin.h"
#include "services/AdsManager.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LocalizationSetting.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIManager.h"

using namespace engine;
using nztest::FakeNativePlugin;
using V = AdsManager::ERewardVideoType;

namespace {

class Videos : public nztest::EngineFixture {
 protected:
  static constexpr double kDt = 1.0 / 16.0;

  void SetUp() override { Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork); }
  void TearDown() override {
    Network::SetReachabilityOverride(std::nullopt);
    EngineFixture::TearDown();
  }
  // The game's pieces the ads manager works with: content, window root, the reply receiver.
  void Boot(bool desktop) {
    StartEngine(kDt, /*withData=*/true);
    RegisterContent();
    SceneObject::Create("SoundManager")->AddComponent<KTSound2D>();
    if (desktop)
      DesktopPlugin::Install();
    else
      fake_ = FakeNativePlugin::Install();
    InstantiateTemplate("UI/UIRoot");
    SceneObject::Create("App")->AddComponent<KTApplication>();
    AdsManager::Init();
    Step(1);
  }
  bool Show(V placement) {
    return AdsManager::ShowRewardedVideo(
        placement, [this] { heard_.push_back("start"); },
        [this](bool success, bool ticket) {
          heard_.push_back(std::string("close ") + (success ? "1" : "0") + (ticket ? "1" : "0"));
        });
  }
  // Each record of the name as "p1,p2,...".
  static std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& r : QuillfenHelper::PendingRecords()) {
      if (r.name != name) continue;
      std::string line;
      for (const auto& v : r.param) {
        if (!line.empty()) line += ",";
        if (const int* i = std::get_if<int>(&v)) line += std::to_string(*i);
        if (const std::string* s = std::get_if<std::string>(&v)) line += *s;
      }
      out.push_back(line);
    }
    return out;
  }
  // Texts of the floating tips on screen.
  std::vector<std::string> Tips() {
    std::vector<std::string> out;
    for (auto& w : UIManager::Instance()->List_Window)
      if (auto* tip = dynamic_cast<UIFloatingTips*>(w.get()); tip && tip->Label_Info) out.push_back(tip->Label_Info->text());
    return out;
  }

  std::shared_ptr<FakeNativePlugin> fake_;
  std::vector<std::string> heard_;
};

}  // namespace

TEST_F(Videos, DesktopPluginNotReadyThenLoadedStartedRewardedClosed) {
  Boot(/*desktop=*/true);
  // Before the simulated SDK is up nothing can be shown: the tip, a NotReady event, no callback.
  EXPECT_FALSE(Show(V::UpgradeBag));
  EXPECT_EQ(Tips(), std::vector<std::string>{LocalizationSetting::GetString("1032")});
  EXPECT_EQ(Tracked("rewardedVideo"), std::vector<std::string>{"3,11,NotReady,ReachableViaLocalAreaNetwork"});

  Step(17);  // past 1 s: the SDK is up and its loaded reply has arrived
  EXPECT_EQ(AdsManager::RewardedVideoAdNetwork(), DesktopPlugin::kAdNetwork);
  EXPECT_TRUE(Show(V::ShopFreeDiamond));
  EXPECT_EQ(AdsManager::RewardVideoType(), V::ShopFreeDiamond);
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(AdsManager::IsPlayingRewardedVideo());

  Step(1);  // reply 54
  EXPECT_EQ(heard_, std::vector<std::string>{"start"});
  EXPECT_TRUE(AdsManager::IsPlayingRewardedVideo());
  EXPECT_EQ(Prefs::GetInt("WatchVideoTimes"), 1);

  Step(17);  // 53 and 55 after the video's length
  EXPECT_EQ(heard_, (std::vector<std::string>{"start", "close 10"}));
  EXPECT_FALSE(AdsManager::IsPlayingRewardedVideo());
  EXPECT_EQ(Tracked("rewardedVideo"),
            (std::vector<std::string>{"3,11,NotReady,ReachableViaLocalAreaNetwork", "1,21,,ReachableViaLocalAreaNetwork",
                                      "2,21,,ReachableViaLocalAreaNetwork"}));
  // Callbacks run once: a late duplicate close finds none.
  FakeNativePlugin::Reply(0, "x", 55);
  Step(1);
  EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(Videos, CloseWithoutTheRewardReplyIsACancelAndTheRewardFlagIsPerRequest) {
  Boot(/*desktop=*/false);
  fake_->Answer(52, "1");
  // Watched to the end once...
  ASSERT_TRUE(Show(V::PetUnlock));
  EXPECT_EQ(fake_->CallsOf(51).back().param, "PetUnlock");
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(0, "NetA", 53);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(1);
  // ...then the same placement again, closed early: the earlier reward does not carry over.
  ASSERT_TRUE(Show(V::PetUnlock));
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(1, "NetA", 55);  // the close's own flag claims a reward; it is not trusted
  Step(1);
  EXPECT_EQ(heard_, (std::vector<std::string>{"start", "close 10", "start", "close 00"}));
  EXPECT_EQ(Tracked("rewardedVideo"),
            (std::vector<std::string>{"1,29,,ReachableViaLocalAreaNetwork", "2,29,,ReachableViaLocalAreaNetwork",
                                      "1,29,,ReachableViaLocalAreaNetwork",
                                      "3,29,UserCancel,ReachableViaLocalAreaNetwork"}));
}

TEST_F(Videos, TicketPaysAtOnceWithoutThePlugin) {
  Boot(/*desktop=*/false);
  fake_->Answer(52, "1");
  GameData::SetVideoTicket(2);
  EXPECT_TRUE(Show(V::DailyReward));
  EXPECT_EQ(heard_, std::vector<std::string>{"close 11"});
  EXPECT_EQ(GameData::GetVideoTicket(), 1);
  EXPECT_EQ(Tracked("useTicket"), std::vector<std::string>{"1,22,1"});
  EXPECT_EQ(fake_->CountOf(51) + fake_->CountOf(52), 0);
  EXPECT_TRUE(Tracked("rewardedVideo").empty());
  // A stray start reply afterwards does not run the dropped start callback.
  FakeNativePlugin::Reply(0, "NetA", 54);
  Step(1);
  EXPECT_EQ(heard_, std::vector<std::string>{"close 11"});
}

TEST_F(Videos, OfflineRefusesWithTheTipAndNeverCallsBack) {
  Boot(/*desktop=*/false);
  fake_->Answer(52, "1");
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_FALSE(Show(V::BonusRoom));
  EXPECT_EQ(Tips(), std::vector<std::string>{LocalizationSetting::GetString("1030")});
  EXPECT_EQ(Tracked("rewardedVideo"), std::vector<std::string>{"3,27,NetworkNotReachable,NotReachable"});
  EXPECT_EQ(fake_->CountOf(51), 0);
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(1);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(Videos, OnlyTheLatestRequestIsAnswered) {
  Boot(/*desktop=*/false);
  fake_->Answer(52, "1");
  std::vector<std::string> first;
  ASSERT_TRUE(AdsManager::ShowRewardedVideo(V::UISellAdd, [&] { first.push_back("start"); },
                                            [&](bool, bool) { first.push_back("close"); }));
  ASSERT_TRUE(Show(V::VehicleUnlock));
  FakeNativePlugin::Reply(0, "NetA", 54);
  FakeNativePlugin::Reply(0, "NetA", 53);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(1);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(heard_, (std::vector<std::string>{"start", "close 10"}));
  EXPECT_EQ(Tracked("rewardedVideo").back(), "2,31,,ReachableViaLocalAreaNetwork");
}

TEST_F(Videos, ClicksAndUnaskedRepliesOnlyReport) {
  Boot(/*desktop=*/false);
  fake_->Answer(52, "1");
  ASSERT_TRUE(Show(V::LevelRefresh));
  FakeNativePlugin::Reply(0, "3,NetA", 122);  // a rewarded video clicked
  FakeNativePlugin::Reply(0, "1,NetA", 122);  // a kind of ad the game never shows
  FakeNativePlugin::Reply(0, "NetB", 184);
  Step(1);
  EXPECT_EQ(Tracked("rewardedVideo"), std::vector<std::string>{"4,5,,ReachableViaLocalAreaNetwork"});
  EXPECT_EQ(AdsManager::RewardedVideoAdNetwork(), "NetB");
  EXPECT_TRUE(heard_.empty());

  // A close nobody asked for (after a fresh start) reports a cancel and calls nothing.
  Boot(/*desktop=*/false);
  FakeNativePlugin::Reply(0, "NetA", 55);
  Step(1);
  EXPECT_EQ(Tracked("rewardedVideo"), std::vector<std::string>{"3,0,UserCancel,ReachableViaLocalAreaNetwork"});
}
