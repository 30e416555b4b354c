// The road from the start-up scene to the game: the launch window's timing against the tracking
// client and the consent query, the consent dialog's pages and reminder, its links, and one whole
// start-up into "GameScene" with the in-play screen paying a level's stars.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/Summary.h"
#include "content/Content.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "ui/UIGDPR.h"
#include "ui/UIGDPRTips.h"
#include "ui/PlayerInfoCurrency.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIGamePlay.h"
#include "ui/UILaunchLoading.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::FakeNativePlugin;
using nztest::UiFixture;

namespace {

constexpr double kDt = 1.0 / 16.0;

class Launch : public nztest::EngineFixture {
 protected:
  void SetUp() override {}
  // Boots from the start-up scene; the remote configuration arrives at the end of `flagFrame`
  // (0: already stored by an earlier launch).
  void Boot(std::vector<std::string> consent, int flagFrame) {
    StartEngine(kDt, /*withData=*/true);
    RegisterContent();
    fake_ = FakeNativePlugin::Install();
    fake_->Script(138, std::move(consent));
    fake_->Answer(136, "Y");
    if (flagFrame == 0) Prefs::SetInt("rmtcfg_inited", 1);
    engine().OnFrameEnd().Add([this, flagFrame] {
      if (Time::frameCount() == flagFrame) Prefs::SetInt("rmtcfg_inited", 1);
      Scene* active = Scenes::GetActiveScene();
      if (!gameSceneFrame_ && active && active->name() == "GameScene") gameSceneFrame_ = Time::frameCount();
    });
    Scenes::LoadScene("ApplicationScene");
  }
  static std::string Listed() {
    std::string out;
    if (UIManager* m = UIManager::Instance())
      for (auto& w : m->List_Window) out += (out.empty() ? "" : ",") + (w ? w->gameObject().name() : "-");
    return out;
  }
  static bool Click(EUIName window, const std::string& child) {
    return EventSystem::current().ClickByPath(UiFixture::PathOf(window, child));
  }

  std::shared_ptr<FakeNativePlugin> fake_;
  int gameSceneFrame_ = 0;
};

struct LaunchRow {
  const char* name;
  std::vector<std::string> consent;
  int flagFrame;
  bool confirmedBefore;  // an earlier launch confirmed the dialog with both consents on
  int acceptAt;          // frame after which page 0's Accept is clicked; 0: no dialog expected
  int gameSceneFrame;
};

}  // namespace

TEST_F(Launch, FrameOfTheGameSceneOverTrackingAndConsent) {
  // The launch window opens as the start-up scene loads (end of frame 1) and adds each frame's
  // 1/16 s from frame 2: the 52nd addition, in frame 53, reaches 3.2 s.
  const std::vector<LaunchRow> rows = {
      {"tracking ready at once, no consent needed", {"11"}, 0, false, 0, 53},
      {"the consent query never answers", {"00"}, 0, false, 0, 53},
      {"tracking ready late", {"11"}, 80, false, 0, 81},
      {"tracking ready just in time", {"11"}, 52, false, 0, 53},
      {"a user under the rules confirms on page 0", {"10"}, 0, false, 60, 61},
      {"a user under the rules confirmed before", {"10"}, 0, true, 0, 53},
  };
  for (const LaunchRow& r : rows) {
    SCOPED_TRACE(r.name);
    data_.reset();
    gameSceneFrame_ = 0;
    Boot(r.consent, r.flagFrame);
    if (r.confirmedBefore) GameData::SetGDPR_Verify(true);
    float firstFill = -1;
    for (int frame = 1; frame <= 120 && !gameSceneFrame_; ++frame) {
      Step(1);
      UIManager* m = UIManager::Instance();
      auto* launch = m ? m->GetOpenWindow<UILaunchLoading>(EUIName::LaunchLoading) : nullptr;
      if (frame == 2) {
        ASSERT_NE(launch, nullptr);
        firstFill = launch->m_Slider->value();
      }
      if (r.acceptAt && frame == r.acceptAt) {
        EXPECT_EQ(Listed(), "LaunchLoading,GDPR");
        EXPECT_EQ(Time::timeScale(), 0.0f);  // the dialog stops the game's time
        ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page0/Btn_Accept"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
      }
      if (!r.acceptAt && frame == 60) {
        EXPECT_EQ(Listed().find("GDPR"), std::string::npos);
      }
    }
    EXPECT_FLOAT_EQ(firstFill, 1.0f / 16.0f / 3.2f);
    EXPECT_EQ(gameSceneFrame_, r.gameSceneFrame);
    // The game scene's load closes the launch window.
    Step(1);
    EXPECT_EQ(Listed(), "");
    StopEngine();
  }
}

TEST_F(Launch, StartUpReachesTheInPlayScreenWhichPaysTheStars) {
  Boot({"10"}, 0);
  // Stands in for the truck's arrival: once the game scene is up, the level is there and the
  // camera rig opens the in-play screen.
  bool fieldUp = false;
  GameManager* game = nullptr;
  engine().OnFrameEnd().Add([&] {
    Scene* active = Scenes::GetActiveScene();
    if (fieldUp || !active || active->name() != "GameScene") return;
    fieldUp = true;
    GameManager::SetCurrentLevel(LevelSetting::GetLevelByIndex(1));
    SceneObject* field = SceneObject::Create("Level");
    field->AddComponent<InputManager>();
    field->AddComponent<PlayerController>();
    game = field->AddComponent<GameManager>();
    game->TrashMaxNum = 10;
    UIManager::Instance()->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  });
  for (int frame = 0; frame < 200 && !UIManager::Instance(); ++frame) Step(1);
  // Through the dialog's pages: the details, then the switches, both left on.
  for (int frame = 0; frame < 200 && !UIManager::Instance()->GetOpenWindow<UIGDPR>(EUIName::GDPR); ++frame) Step(1);
  ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page0/Btn_Next"));
  ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page1/Btn_Next"));
  ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page2/Btn_Accept"));
  Step(3);
  ASSERT_TRUE(fieldUp);
  Step(1);
  nlohmann::ordered_json summary = nozzle::BuildSummary({});
  EXPECT_EQ(summary["scene"], "GameScene");
  EXPECT_EQ(summary["windows"], nlohmann::ordered_json::array({"GamePlay"}));
  EXPECT_TRUE(GameData::GetGDPR_Verify());

  // The level's pieces come in; its stars pay through the in-play screen.
  LevelConfig* level = GameManager::CurrentLevel();
  const int coins = GameData::GetCoin(), diamonds = GameData::GetDiamond();
  for (int i = 0; i < 10; ++i) game->AddTrashSuckNum();
  EXPECT_EQ(game->NowStar, 3);
  EXPECT_EQ(GameData::GetCoin(), coins + level->Money);
  EXPECT_EQ(GameData::GetDiamond(), diamonds + level->Diamond);
  EXPECT_EQ(LevelDataManager::Instance()->GetLevelStar(level->Index), 3);
  EXPECT_EQ(GameData::GetLevelIndex(), 2);
  // The second level opens the diamond reel; the currency bar counts the coins in.
  Step(60);
  nlohmann::ordered_json after = nozzle::BuildSummary({});
  EXPECT_EQ(after["windows"], nlohmann::ordered_json::array({"GamePlay", "DiamondDouble"}));
  auto* bar = UIGamePlay::Instance()->RootTop->GetComponentInChildren<PlayerInfoItem>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Cur_Coin->Label_Num->text(), std::to_string(GameData::GetCoin()));
}

namespace {

class Consent : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameData::SetGDPR_EUUser(1);
  }
  UIGDPR* Dialog() { return manager().GetOpenWindow<UIGDPR>(EUIName::GDPR); }
  // The page shown, -1 when the dialog is gone.
  int Page() {
    UIGDPR* d = nullptr;
    for (auto* w : FindObjectsOfType<UIGDPR>()) d = w;
    if (!d) return -1;
    for (std::size_t i = 0; i < d->Root_Page.size(); ++i)
      if (d->Root_Page[i]->activeSelf()) return static_cast<int>(i);
    return -2;
  }
};

struct ConsentStep {
  const char* click;  // under "Panel/"
  int page;           // page shown after the click, -1 closed
};

struct ConsentRow {
  const char* name;
  int startPage;
  std::vector<ConsentStep> steps;
  bool analytics, ads, reminder;
  std::vector<int> tracked;  // the "gdpr" events
};

}  // namespace

TEST_F(Consent, PagesSwitchesAndTheReminder) {
  const std::vector<ConsentRow> rows = {
      {"accept on the first page", 0, {{"Page0/Btn_Accept", -1}}, true, true, false, {2}},
      {"accept on the details page", 0, {{"Page0/Btn_Next", 1}, {"Page1/Btn_Accept", -1}}, true, true, false, {2}},
      {"back and forth between details and switches",
       0,
       {{"Page0/Btn_Next", 1}, {"Page1/Btn_Next", 2}, {"Page2/Btn_Next", 1}, {"Page1/Btn_Next", 2}, {"Page2/Btn_Accept", -1}},
       true,
       true,
       false,
       {2}},
      {"ads off: warned, back, warned again, then on anyway",
       2,
       {{"Page2/Toggle_Ads", 2}, {"Page2/Btn_Accept", 3}, {"Page3/Btn_Accept", 2}, {"Page2/Btn_Accept", 3},
        {"Page3/Btn_Next", -1}},
       true,
       false,
       true,
       {1}},
      {"analytics off then on again confirms",
       2,
       {{"Page2/Toggle_Analytics", 2}, {"Page2/Toggle_Analytics", 2}, {"Page2/Btn_Accept", -1}},
       true,
       true,
       false,
       {2}},
      {"both off", 2, {{"Page2/Toggle_Analytics", 2}, {"Page2/Toggle_Ads", 2}, {"Page2/Btn_Accept", 3}, {"Page3/Btn_Next", -1}},
       false, false, true, {}},
  };
  for (const ConsentRow& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    GameData::SetGDPR_EUUser(1);
    int closed = 0;
    manager().OpenGDPRWin(r.startPage, [&] { ++closed; });
    EXPECT_EQ(Page(), r.startPage);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (const ConsentStep& s : r.steps) {
      ASSERT_TRUE(Click(EUIName::GDPR, std::string("Panel/") + s.click)) << s.click;
      Step(1);
      EXPECT_EQ(Page(), s.page) << s.click;
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameData::GetGDPR_Verify());
    EXPECT_EQ(GameData::GetGDPR_Analytics(), r.analytics);
    EXPECT_EQ(GameData::GetGDPR_ADS(), r.ads);
    EXPECT_EQ(manager().GetOpenWindow<UIGDPRTips>(EUIName::GDPRTips) != nullptr, r.reminder);
    std::vector<int> tracked;
    for (const auto& rec : QuillfenHelper::PendingRecords())
      if (rec.name == "gdpr") tracked.push_back(std::get<int>(rec.param.at(0)));
    EXPECT_EQ(tracked, r.tracked);
  }
}

TEST_F(Consent, TheConsentEventLeavesOnlyWhileAnalyticsIsAllowed) {
  struct Row {
    const char* name;
    bool storedAnalytics;  // before the dialog opens
    std::vector<const char*> clicks;
    std::vector<std::string> sent;  // "gdpr" records past the tracking client's consent check
  };
  const std::vector<Row> rows = {
      // No code stands for a refusal, and the refusing player's data stays home.
      {"switched off", true, {"Page2/Toggle_Analytics", "Page2/Btn_Accept", "Page3/Btn_Next"}, {}},
      // Tracked after the answer is stored, so the check lets it through.
      {"switched on", false, {"Page2/Toggle_Analytics", "Page2/Btn_Accept"}, {"2"}},
      {"switched on, ads off", false, {"Page2/Toggle_Analytics", "Page2/Toggle_Ads", "Page2/Btn_Accept",
                                        "Page3/Btn_Next"}, {"1"}},
      {"stays off", false, {"Page2/Toggle_Ads", "Page2/Btn_Accept", "Page3/Btn_Next"}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Analytics(r.storedAnalytics);
    // The client holds what passes its check while the ad SDK is not ready.
    fake_->Answer(7050, "0");
    QuillfenHelper::Init("4721", "k");
    manager().OpenGDPRWin(2, nullptr);
    for (const char* click : r.clicks) {
      ASSERT_TRUE(Click(EUIName::GDPR, std::string("Panel/") + click)) << click;
      Step(1);
    }
    ASSERT_EQ(Page(), -1);
    std::vector<std::string> sent;
    for (const std::string& record : QuillfenHelper::Instance()->CachedEventsOnStart) {
      const auto j = nlohmann::json::parse(record);
      if (j["$action"] == "gdpr") sent.push_back(j["v1"]);
    }
    EXPECT_EQ(sent, r.sent);
  }
}

TEST_F(Consent, ReminderReopensTheSwitchesWithTheStoredAnswers) {
  GameData::SetGDPR_ADS(false);
  EXPECT_TRUE(manager().GDPRTipsCheckShow());
  EXPECT_FALSE(manager().GDPRTipsCheckShow());  // already open
  // The reminder keeps its template order above the stacked windows.
  EXPECT_EQ(manager().GetOpenWindow<UIGDPRTips>(EUIName::GDPRTips)->Depth(), 900);
  ASSERT_TRUE(Click(EUIName::GDPRTips, "Btn_Click"));
  Step(1);
  EXPECT_EQ(manager().GetOpenWindow<UIGDPRTips>(EUIName::GDPRTips), nullptr);
  UIGDPR* d = Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(d->Toggle_Analytics->isOn());
  EXPECT_FALSE(d->Toggle_Ads->isOn());
  EXPECT_TRUE(d->Btn_Switch_Ads[0]->activeSelf());
  EXPECT_FALSE(d->Btn_Switch_Ads[1]->activeSelf());
  ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page2/Toggle_Ads"));
  EXPECT_TRUE(d->Btn_Switch_Ads[1]->activeSelf());
  ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page2/Btn_Accept"));
  Step(1);
  EXPECT_TRUE(GameData::GetGDPR_ADS());
  EXPECT_EQ(manager().GetOpenWindow<UIGDPRTips>(EUIName::GDPRTips), nullptr);
  // Settled users get no reminder.
  EXPECT_FALSE(manager().GDPRTipsCheckShow());
  GameData::SetGDPR_ADS(false);
  GameData::SetGDPR_EUUser(0);
  EXPECT_FALSE(manager().GDPRTipsCheckShow());
}

TEST_F(Consent, LinksOpenOnlyWebAddresses) {
  manager().OpenGDPRWin(0, nullptr);
  UIGDPR* d = Dialog();
  ASSERT_NE(d, nullptr);
  // This build shows the links of its own store.
  EXPECT_TRUE(d->URL_google[0]->activeSelf());
  EXPECT_FALSE(d->URL_ios[0]->activeSelf());
  Text* address = d->URL_google[0]->GetComponentInChildren<Text>();
  struct Row {
    const char* text;
    bool opened;
  };
  const Row rows[] = {
      {"https://nozzle.invalid/privacy", true}, {"HTTP://nozzle.invalid/terms", true}, {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},          {"intent://settings#Intent;end", false}, {"https://", false},
      {"mailto:support@nozzle.invalid", false}, {"", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    address->SetText(r.text);
    fake_->ClearCalls();
    ASSERT_TRUE(Click(EUIName::GDPR, "Panel/Page0/URL_google"));
    const auto opened = fake_->CallsOf(1);
    ASSERT_EQ(opened.size(), r.opened ? 1u : 0u);
    if (r.opened) {
      EXPECT_EQ(opened[0].param, r.text);
    }
  }
}
