// The start-up sequence: the order in which the application object gains its components and asks
// the plugin, the frame the managers appear, the consent query, and the guards around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/SettingReader.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"
#include "services/QuillfenHelper.h"
#include "services/QuillfenSetting.h"
#include "state/GameData.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/ApplicationScene.h"

using namespace engine;
using nztest::FakeNativePlugin;

namespace {

// 1/16 s is exact in binary, so each 0.5 s wait is exactly 8 frames.
constexpr double kDt = 1.0 / 16.0;
// Set at the end of frame 5, the flag is first seen in frame 6, which is where the managers are
// expected in the late runs.
constexpr int kFlagFrame = 5;  // the plugin sets "rmtcfg_inited" at the end of this frame

class Startup : public nztest::EngineFixture {
 protected:
  // Left empty because the tests start the engine themselves, some of them several times, with
  // flags, answers or locale prepared first.
  void SetUp() override {}
  // Starts everything in the order the scene relies on: engine, content, plugin with its scripted
  // answers, flag, and the scene last. The answers must be in place before the scene runs, since
  // the first query comes in the same frame in which it loads. The default "11" ends the consent
  // query at its first ask.
  void Boot(bool flagSet, std::vector<std::string> consent = {"11"}) {
    StartEngine(kDt, /*withData=*/true);
    RegisterContent();
    fake_ = FakeNativePlugin::Install();
    fake_->Script(138, std::move(consent));
    fake_->Answer(136, "Y");
    if (flagSet) Prefs::SetInt("rmtcfg_inited", 1);
    Scenes::LoadScene("ApplicationScene");
  }
  std::shared_ptr<FakeNativePlugin> fake_;
};

// One script of consent answers. "00" leads to another ask, "10" ends the query and stores the
// user key, and "11" ends it without storing it.
struct ConsentCase {
  const char* name;
  std::vector<std::string> answers;
  int queries;   // how many times the plugin is asked
  bool euUser;   // "GDPR_EUUser" stored
};

std::string At(std::int64_t frame, const std::string& what) { return std::to_string(frame) + " " + what; }

}  // namespace

TEST_F(Startup, OrderOfComponentsCallsAndConsentOverFlagAndAnswerScripts) {
  // The last script never gets past "00": after seven asks the query ends by itself and nothing is
  // stored.
  const std::vector<ConsentCase> consents = {
      {"no consent at once", {"10"}, 1, true},
      {"ready on the second ask", {"00", "10"}, 2, true},
      {"consent on the third ask", {"00", "00", "11"}, 3, false},
      {"never ready", {"00", "00", "00", "00", "00", "00", "00"}, 7, false},
  };
  const std::vector<std::string> managers = {"ExceptionHandler", "LevelDataManager", "SkinManager",
                                             "PlayerDataManager", "PetManager",     "GeneratorManager",
                                             "VehicleManager",   "GuideManager"};
  for (bool flagSet : {true, false}) {
    for (const auto& c : consents) {
      SCOPED_TRACE(std::string(flagSet ? "flag already set, " : "flag set later, ") + c.name);
      Boot(flagSet, c.answers);
      // The log: components as they appear on the application object, the plugin calls of the
      // start-up (136 the bridge version, 138 the consent), and the end of the consent query.
      std::vector<std::string> log;
      // Counts the components already logged, so each snapshot adds only the new ones.
      std::size_t seen = 1;  // the transform
      // Runs before each logged plugin call as well as at the end of a frame. Components gained
      // earlier in a frame thus come before the call in the log, which is what makes the order
      // within one frame testable.
      auto snapshot = [&] {
        KTApplication* app = KTApplication::AppInstance();
        if (!app) return;
        auto& comps = app->gameObject().components();
        for (; seen < comps.size(); ++seen) {
          // The sound manager's own listener and sources are not start-up steps.
          const std::string type = comps[seen]->GetType().Name();
          // rfind with position 0 is a prefix test, so any type whose name begins with "Audio" is
          // left out.
          if (type.rfind("Audio", 0) != 0) log.push_back(At(Time::frameCount(), "+" + type));
        }
      };
      fake_->onCall = [&](const FakeNativePlugin::Call& call) {
        if (call.action != 136 && call.action != 138) return;
        snapshot();
        log.push_back(At(call.frame, "ask " + std::to_string(call.action)));
      };
      bool finished = false;
      // Both callbacks hold references to locals of this pass, and the pass stops the engine
      // before those locals go away.
      engine().OnFrameEnd().Add([&] {
        snapshot();
        if (!flagSet && Time::frameCount() == kFlagFrame) Prefs::SetInt("rmtcfg_inited", 1);
        if (!finished && ApplicationScene::GetGDPRFinish()) {
          finished = true;
          log.push_back(At(Time::frameCount(), "consent over"));
        }
      });
      Step(60);

      // The scene loads at the end of frame 1; a later flag is seen by the wait in the next frame.
      std::vector<std::pair<int, std::string>> expected = {{1, "+ApplicationScene"}, {1, "+KTSound2D"}};
      const int managerFrame = flagSet ? 1 : kFlagFrame + 1;
      // With the flag set early the managers share frame 1 with the plugin calls and must precede
      // "ask 136". They are pushed first because the sort below keeps the order of equal frames.
      for (auto& m : managers) expected.push_back({managerFrame, "+" + m});
      expected.push_back({1, "ask 136"});
      // The first two asks fall in frame 1 and later ones follow 8 frames apart: the third in
      // frame 9, the seventh in frame 41.
      for (int q = 1; q <= c.queries; ++q) expected.push_back({q <= 2 ? 1 : 1 + 8 * (q - 2), "ask 138"});
      // The end comes one wait after each "00" beyond the first answer's frame: one ask ends in
      // frame 1, three in frame 17, seven in frame 49. All of that fits in the 60 frames stepped.
      expected.push_back({1 + 8 * (c.queries - 1), "consent over"});
      // The sort has to be stable, as only frames are compared and entries of one frame must stay
      // in the order listed above.
      std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
      std::vector<std::string> want;
      for (auto& [f, w] : expected) want.push_back(At(f, w));
      EXPECT_EQ(log, want);
      EXPECT_EQ(Prefs::HasKey("GDPR_EUUser"), c.euUser);
      EXPECT_EQ(GameData::GetGDPR_EUUser(), c.euUser);
      // Expected to be 1 in each of the eight passes, so no stored count may carry over from one
      // pass to the next. The stop and reset at the end of the pass come before the next Boot.
      EXPECT_EQ(GameData::GetLaunchTimes(), 1);
      EXPECT_EQ(GameData::GetLoginDays(), 1);
      EXPECT_EQ(GameData::ABGameType(), GameData::Mode_Default);  // the packaged "1090"
      EXPECT_EQ(GameData::Version_ABTest(), "1090");
      EXPECT_TRUE(QuillfenHelper::AppStartTriggered());
      StopEngine();
      data_.reset();
    }
  }
}

TEST_F(Startup, ApplicationObjectPersistsAtSixtyFramesWithWindowRoot) {
  Boot(true);
  Step(2);
  KTApplication* app = KTApplication::AppInstance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->gameObject().name(), "_BZLibraryEngine_");
  EXPECT_EQ(engine().targetFrameRate(), 60);
  EXPECT_TRUE(KTSound2D::isLoadFromResources());
  EXPECT_NE(SceneObject::Find("UIRoot(Clone)"), nullptr);
  EXPECT_FALSE(Log::Enabled());  // switched off before anything else
  Scenes::LoadScene("GameScene");
  Step(2);
  // The same object must survive the change of scene, not merely be replaced by an equal one.
  ASSERT_EQ(KTApplication::AppInstance(), app);
  EXPECT_NE(LevelDataManager::Instance(), nullptr);
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "GameScene");
  // The tracking partner's values come from the setting; the key never reaches the log.
  const QuillfenSetting* setting = QuillfenSetting::Instance();
  EXPECT_EQ(QuillfenHelper::AppID(), setting->m_AppID);
  EXPECT_EQ(QuillfenHelper::AppKey(), setting->m_AppKey);
  // The two comparisons above would also hold if both sides were empty, so the lengths are checked
  // as well.
  EXPECT_EQ(setting->m_AppID.size(), 4u);
  EXPECT_EQ(setting->m_AppKey.size(), 16u);
}

TEST_F(Startup, KeyOfTrackingPartnerNeverLogged) {
  std::vector<std::string> lines;
  StartEngine(kDt, true);
  const std::string key = QuillfenSetting::Instance()->m_AppKey;
  // Boot is not used here because the listener has to be attached after the engine starts and
  // before the scene loads. Both texts of a message are joined, so the key is looked for in
  // either.
  auto token = Log::OnMessage().Add([&](const std::string& m, const std::string& s, LogType) { lines.push_back(m + s); });
  RegisterContent();
  fake_ = FakeNativePlugin::Install();
  Prefs::SetInt("rmtcfg_inited", 1);
  Scenes::LoadScene("ApplicationScene");
  Step(10);
  // The listener writes to a local vector, so it is removed before that vector goes away.
  Log::OnMessage().Remove(token);
  // With no message at all, the loop below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (auto& l : lines) EXPECT_EQ(l.find(key), std::string::npos) << l;
}

TEST_F(Startup, SecondStartupObjectStopsAtOnce) {
  Boot(true);
  Step(2);
  KTApplication* first = KTApplication::AppInstance();
  // The start-up sets 60, so 30 serves as a marker: a second full start-up would put 60 back.
  engine().SetTargetFrameRate(30);
  const int errors = Log::ErrorCount();
  SceneObject* second = SceneObject::Create("Again");
  second->AddComponent<ApplicationScene>();
  // Refused by the base: nothing more was added and nothing was counted or set up again.
  EXPECT_EQ(second->componentCount(), 2);  // transform and the start-up component
  // The refusal happens inside AddComponent, so these checks hold before another frame runs. It
  // logs exactly one error.
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_EQ(engine().targetFrameRate(), 30);
  EXPECT_EQ(GameData::GetLaunchTimes(), 1);
  EXPECT_EQ(KTApplication::AppInstance(), first);
  // The Ref turns false once its object is destroyed, which the raw pointer could not show. The
  // refused object is gone after the next frame.
  Ref<SceneObject> gone(second);
  Step(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(FindObjectsOfType<KTSound2D>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<LevelDataManager>().size(), 1u);
}

TEST_F(Startup, LevelClearCounterResetOnlyWhileLevelsRemain) {
  struct Row {
    int levelIndex;
    int expected;
  };
  // The rows stand around the table size of 3: index 2 is the last level, so the stored 5 is reset
  // to 0, while 3 and 4 lie past the end and keep it.
  for (Row r : {Row{2, 0}, Row{3, 5}, Row{4, 5}}) {
    SCOPED_TRACE(r.levelIndex);
    StartEngine(kDt, true);
    auto table = std::make_unique<LevelSetting>();
    table->Levels.resize(3);
    Resources::Add<LevelSetting>("Level Setting", std::move(table));
    RegisterContent();
    fake_ = FakeNativePlugin::Install();
    Prefs::SetInt("rmtcfg_inited", 1);
    Prefs::SetInt("LevelIndex", r.levelIndex);
    Prefs::SetInt("通关次数", 5);
    Scenes::LoadScene("ApplicationScene");
    // One frame is enough, since with the flag already set the managers appear in frame 1.
    Step(1);
    EXPECT_EQ(GameData::GetLevelClearTimes(), r.expected);
    StopEngine();
    data_.reset();
  }
}

TEST_F(Startup, FocusChangesClearRemindersAndScheduleOnLoss) {
  Boot(true);
  Step(2);
  // Fixes the language so that the reminder text compared below does not depend on the session's
  // locale.
  BRISEL::SettingReader::Asset()->Language = SystemLanguage::English;
  fake_->ClearCalls();
  engine().SetApplicationFocus(false);
  Step(1);
  std::vector<int> actions;
  for (auto& c : fake_->calls()) actions.push_back(c.action);
  // Losing focus sends 49 first and then 50 seven times, so the clearing comes before the new
  // reminders. Gaining focus sends the 49 alone.
  EXPECT_EQ(actions, (std::vector<int>{49, 50, 50, 50, 50, 50, 50, 50}));
  // The first reminder is call 1, after the 49, and its first field ends at the '|'.
  EXPECT_EQ(fake_->calls()[1].param.substr(0, fake_->calls()[1].param.find('|')), "🔥A new day! A new adventure!");
  fake_->ClearCalls();
  engine().SetApplicationFocus(true);
  Step(1);
  actions.clear();
  for (auto& c : fake_->calls()) actions.push_back(c.action);
  EXPECT_EQ(actions, (std::vector<int>{49}));
}

namespace {
// Releases the given keys together in one sample.
class KeysUp : public InputSource {
 public:
  std::vector<KeyCode> pending;
  // Hands the keys over once and forgets them, so a release lasts for a single sample and the next
  // Step sees none.
  void Poll(RawInput& raw) override {
    raw.keysUp = pending;
    pending.clear();
  }
};
}  // namespace

TEST_F(Startup, BackKeyAsksToQuitUnlessMenuReleasedWithIt) {
  Boot(true);
  auto keys = std::make_shared<KeysUp>();
  Input::SetSource(keys);
  Step(2);
  fake_->ClearCalls();
  keys->pending = {KeyCode::Escape, KeyCode::Menu};
  Step(1);
  EXPECT_EQ(fake_->CountOf(16), 0);
  keys->pending = {KeyCode::Escape};
  Step(1);
  // Exactly one call after both steps shows that Escape released together with Menu asked nothing.
  // It is an ASSERT because the lines below index the first call.
  ASSERT_EQ(fake_->CountOf(16), 1);
  EXPECT_EQ(fake_->CallsOf(16)[0].kind, FakeNativePlugin::Kind::Void);
  EXPECT_EQ(fake_->CallsOf(16)[0].param, "");
}

TEST_F(Startup, LanguageFromTheSession) {
  struct Row {
    const char* locale;
    SystemLanguage expected;
  };
  const char* saved = std::getenv("LC_ALL");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer only tells whether the variable existed.
  const std::string keep = saved ? saved : "";
  for (Row r : {Row{"zh_CN.UTF-8", SystemLanguage::Chinese}, Row{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                Row{"en_GB.UTF-8", SystemLanguage::English}, Row{"fr_FR.UTF-8", SystemLanguage::French},
                Row{"C", SystemLanguage::Unknown}}) {
    SCOPED_TRACE(r.locale);
    // Has to come before Boot, as the language is taken from the session while starting.
    setenv("LC_ALL", r.locale, 1);
    Boot(true);
    Step(1);
    EXPECT_EQ(BRISEL::SettingReader::Asset()->Language, r.expected);
    StopEngine();
    data_.reset();
  }
  // An unset variable is removed again rather than left as an empty one.
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}
