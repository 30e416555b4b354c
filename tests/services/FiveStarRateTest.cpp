// The rating panel: when it may show (channel, rated, closed, the native settings), its timed
// appearance, and the store visit that counts only after five seconds away, on the fake clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/FiveStarRate.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/UIManager.h"

using namespace engine;
using nztest::FakeNativePlugin;

namespace {
// The settings answer that allows the panel, with a three-second wait before the close button
// works.
constexpr const char* kShow = R"({"ifButtShow":true,"buttCloseCountdown":3})";

class Rate : public nztest::EngineFixture {
 protected:
  // The network state is set before the engine starts. A step of 1/16 s is exact in binary, so
  // adding up frames brings no rounding error into the timing checks.
  void SetUp() override {
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    StartEngine(1.0 / 16.0, /*withData=*/true);
    fake_ = FakeNativePlugin::Install();
  }
  // The override is global and would carry over into later tests if it were not cleared.
  void TearDown() override {
    Network::SetReachabilityOverride(std::nullopt);
    EngineFixture::TearDown();
  }
  // The panel with its two buttons and reward label; it starts on the next frame.
  FiveStarRate* NewPanel() {
    SceneObject* panel = SceneObject::Create("FiveStarRate");
    auto* rate = panel->AddComponent<FiveStarRate>();
    // The fields must be filled before the first frame, because the panel uses them once it has
    // started.
    rate->open = NewChild(panel, "Open")->AddComponent<Button>();
    rate->close = NewChild(panel, "Close")->AddComponent<Button>();
    rate->jiangliNum = NewChild(panel, "Num")->AddComponent<Text>();
    panel_ = panel;
    return rate;
  }
  // Created with a RectTransform, as interface elements need, in place of the plain transform.
  static SceneObject* NewChild(SceneObject* parent, const char* name) {
    return SceneObject::Create(name, &parent->transform(), RectTransform::StaticType());
  }
  // The extra frame lets the panel react to the change of focus before the test goes on.
  void Focus(bool focused) {
    engine().SetApplicationFocus(focused);
    Step(1);
  }
  // A visit away from the game of `seconds`.
  void Away(double seconds) {
    // The clock moves between losing and regaining focus, so the panel sees the time as spent
    // away. The tests use 4 and 6 seconds, far enough from the limit of five that a frame or two
    // makes no difference.
    Focus(false);
    clock().Advance(seconds);
    Focus(true);
  }
  // Texts of the recorded calls of action 7, in the order they were made.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& c : fake_->CallsOf(7)) out.push_back(c.param);
    return out;
  }

  std::shared_ptr<FakeNativePlugin> fake_;
  // Turns false once the panel is destroyed, which is how the tests see it disappear.
  Ref<SceneObject> panel_;
};
}  // namespace

TEST_F(Rate, ShownOnlyOnRatingChannelsWhenTheNativeSideSaysSo) {
  // The last column tells whether the settings were requested at all, which separates a refusal
  // before the native call from one based on its answer.
  struct Row {
    const char* channel;
    const char* answer;
    bool rated, closed;
    bool show, asked;
  };
  // The channel match is case-sensitive, and a missing countdown does not prevent the panel. A
  // wrong channel, a saved rating or an earlier close decides without asking for the settings,
  // while an unreadable or empty answer counts as no.
  const Row rows[] = {
      {"OPPO", kShow, false, false, true, true},
      {"VIVO", kShow, false, false, true, true},
      {"TAPTAP", R"({"ifButtShow":true})", false, false, true, true},
      {"GOOGLE_PLAY", kShow, false, false, false, false},
      {"oppo", kShow, false, false, false, false},
      {"OPPO", R"({"ifButtShow":false,"buttCloseCountdown":3})", false, false, false, true},
      {"OPPO", "not json", false, false, false, true},
      {"OPPO", "", false, false, false, true},
      {"OPPO", kShow, true, false, false, false},
      {"OPPO", kShow, false, true, false, false},
  };
  // No buttons are attached and no frame is run, so only the decision itself is exercised.
  FiveStarRate* rate = SceneObject::Create("Bare")->AddComponent<FiveStarRate>();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.channel) + " " + r.answer);
    // The counts at the end of the loop must cover this row alone.
    fake_->ClearCalls();
    fake_->Answer(126, r.channel);
    fake_->Answer(148, r.answer);
    Prefs::SetInt(FiveStarRate::RATE_KEY, r.rated ? 1 : 0);
    FiveStarRate::HasClose() = r.closed;
    EXPECT_EQ(rate->IsShowRate(), r.show);
    EXPECT_EQ(fake_->CountOf(148), r.asked ? 1 : 0);
  }
}

TEST_F(Rate, DestroysItselfAtStartOffTheRatingChannels) {
  fake_->Answer(126, "GOOGLE_PLAY");
  fake_->Answer(148, kShow);
  NewPanel();
  Step(2);
  EXPECT_FALSE(panel_);
  // The channel ruled the panel out first, so the scripted settings were never requested.
  EXPECT_EQ(fake_->CountOf(148), 0);
}

TEST_F(Rate, ScalesInThenTheCloseButtonAfterTheCountdown) {
  fake_->Answer(126, "OPPO");
  fake_->Answer(148, kShow);
  FiveStarRate* rate = NewPanel();
  Step(1);
  ASSERT_TRUE(panel_);
  EXPECT_EQ(panel_->transform().localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(rate->jiangliNum->text(), "300");
  // The rate button has no listener until the scale-in ends, so a press during the animation does
  // nothing.
  EXPECT_EQ(rate->open->onClick().listenerCount(), 0);
  // Six frames are 0.375 s.
  Step(6);  // past the 0.3 s scale-in
  EXPECT_EQ(panel_->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(rate->open->onClick().listenerCount(), 1);
  EXPECT_EQ(rate->close->onClick().listenerCount(), 0);
  Step(46);  // 2.875 s of the 3 s countdown
  EXPECT_EQ(rate->close->onClick().listenerCount(), 0);
  // Together 49 frames, or 3.0625 s, which is past the countdown.
  Step(3);
  EXPECT_EQ(rate->close->onClick().listenerCount(), 1);
  // About 0.56 s for the close button's own scale-in, which starts when its listener is added.
  Step(9);
  EXPECT_EQ(rate->close->transform().localScale(), Vector3(1, 1, 1));

  // Closing scales the panel away and keeps it away for the run.
  rate->close->Press();
  Step(6);
  EXPECT_FALSE(panel_);
  EXPECT_TRUE(FiveStarRate::HasClose());
}

TEST_F(Rate, StoreVisitCountsAfterFiveSecondsAway) {
  fake_->Answer(126, "VIVO");
  fake_->Answer(148, kShow);
  FiveStarRate* rate = NewPanel();
  // Half a second, enough for the scale-in to end and the rate button to get its listener.
  Step(8);

  // Coming back without having pressed rate does nothing.
  Away(10);
  EXPECT_TRUE(Messages().empty());

  rate->open->Press();
  ASSERT_EQ(fake_->CountOf(1), 1);
  EXPECT_EQ(fake_->CallsOf(1)[0].param, UIManager::kStorePage);
  Away(4);
  // Four seconds are too short: the player is told so, nothing is saved, and the panel stays for
  // another try.
  EXPECT_EQ(Messages(), std::vector<std::string>{"评论失败，请完成五星好评后领取！"});
  EXPECT_EQ(Prefs::GetInt(FiveStarRate::RATE_KEY), 0);
  ASSERT_TRUE(panel_);

  rate->open->Press();
  Away(6);
  // Still the one message from the first visit, so the longer one was accepted without a
  // complaint.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Prefs::GetInt(FiveStarRate::RATE_KEY), 1);
  Step(1);
  EXPECT_FALSE(panel_);
}

TEST_F(Rate, NoNetworkAtTheRateButton) {
  fake_->Answer(126, "TAPTAP");
  fake_->Answer(148, kShow);
  FiveStarRate* rate = NewPanel();
  Step(8);
  // The connection goes only after the panel has appeared, so it is the press that checks the
  // network.
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  rate->open->Press();
  EXPECT_EQ(Messages(), std::vector<std::string>{"网络未连接"});
  EXPECT_EQ(fake_->CountOf(1), 0);
  // The press is not recorded, so a later return to the game cannot be taken for a store visit.
  EXPECT_FALSE(rate->IsClick);
}
