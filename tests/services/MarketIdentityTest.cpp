// The market's identity service through the native class bridge: the checks asked of the native
// class, the callbacks its answers run (once), the JSON handed over for any typed text, the
// write-off that only its own answer may complete, the desktop's stand-in, and the verified
// players' reward panel with its day rule on the fake clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/NativeClassBridge.h"
#include "native/plugin/DesktopNativeClasses.h"
#include "services/AntiAddictSystem.h"
#include "services/GameTools.h"
#include "services/QuillfenHelper.h"
#include "services/RealNameAuthentication.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

using namespace engine;

namespace {

// Stands in for the native class: it records each call as class and method joined by a dot, and
// answers from a table.
class FakeClasses : public NativeClassBridge {
 public:
  bool CallStaticBool(const std::string& className, const std::string& method) override {
    calls.push_back(className + "." + method);
    // A method without an entry answers false, since looking it up in the map creates a false
    // value. Checks are therefore refused unless a test allows them.
    return answers[method];
  }
  void CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) override {
    calls.push_back(className + "." + method);
    // A call without arguments leaves the earlier text in place.
    if (!args.empty()) lastArg = args[0];
  }
  std::map<std::string, bool> answers;
  std::vector<std::string> calls;
  std::string lastArg;
};

class Identity : public nztest::EngineFixture {
 protected:
  // Installs a new fake each time, so no calls or answers carry over from another test.
  void SetUp() override {
    StartEngine(1.0 / 16.0, /*withData=*/true);
    classes_ = std::make_shared<FakeClasses>();
    NativeClassBridge::Install(classes_);
  }
  // The native component's answer, delivered next frame like a real one.
  void Answer(const char* message) {
    // The message is addressed by object name, so it arrives only if the receiver has been
    // created.
    engine().PostMessage("AntiAddictSystem", message, "");
    Step(1);
  }
  std::shared_ptr<FakeClasses> classes_;
  // Filled by the callbacks in the order they run, so it shows both which one ran and how often.
  std::vector<std::string> heard_;
};

const std::string kClass = "com.brisel.ostra.OstraHelper.";

}  // namespace

TEST_F(Identity, EmptyNameOrNumberFailsAtOnceAndKeepsNothing) {
  AntiAddictSystem::Create();
  for (auto [name, number] : {std::pair{"", "110101199001011234"}, std::pair{"Li Lei", ""}}) {
    AntiAddictSystem::DoAuthentication(name, number, [&] { heard_.push_back("ok"); }, [&] { heard_.push_back("failed"); });
  }
  // No frame has run yet, so the failure is reported inside the call itself.
  EXPECT_EQ(heard_, (std::vector<std::string>{"failed", "failed"}));
  EXPECT_TRUE(classes_->calls.empty());
  Answer("IdAuthFailed");
  Answer("IdAuthSuccess");
  // The late answers find no callback, because a request with an empty field is never stored.
  EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(Identity, VerifiedAnswerRunsSuccessOnceAndIsRemembered) {
  AntiAddictSystem::Create();
  classes_->answers["isAllowIdAuth"] = true;
  EXPECT_TRUE(AntiAddictSystem::IsOpenAuthenticationUiStartApp());
  AntiAddictSystem::DoAuthentication("Li Lei", "110101199001011234", [&] { heard_.push_back("ok"); },
                                     [&] { heard_.push_back("failed"); });
  // Checked through back() because the question about the start screen was recorded before it.
  EXPECT_EQ(classes_->calls.back(), kClass + "doIdAuth");
  Answer("IdAuthSuccess");
  Answer("IdAuthSuccess");
  // The first answer uses up the callbacks, so the repeated one runs nothing.
  EXPECT_EQ(heard_, std::vector<std::string>{"ok"});
  EXPECT_TRUE(AntiAddictSystem::IsAuthentication());
  classes_->calls.clear();
  EXPECT_FALSE(AntiAddictSystem::IsOpenAuthenticationUiStartApp());
  // Once verified, the start screen is decided from the saved state without a native call.
  EXPECT_TRUE(classes_->calls.empty());

  // The next launch still knows; the failure of a later check runs its own callback only.
  StartEngine(1.0 / 16.0, /*withData=*/true);
  // Installed again after the engine restart, with the same object and therefore the same answers.
  NativeClassBridge::Install(classes_);
  AntiAddictSystem::Create();
  EXPECT_TRUE(AntiAddictSystem::IsAuthentication());
  AntiAddictSystem::DoAuthentication("Han Meimei", "1", [&] { heard_.push_back("ok2"); }, [&] { heard_.push_back("failed2"); });
  Answer("IdAuthFailed");
  // The list still begins with the first launch's entry; the second launch added only its failure.
  EXPECT_EQ(heard_, (std::vector<std::string>{"ok", "failed2"}));
}

TEST_F(Identity, TypedTextStaysInsideItsJsonMembers) {
  struct Row {
    const char* name;
    const char* number;
  };
  // Quotes, a trailing backslash, braces and control characters would each break or extend the
  // JSON if they were pasted in unescaped.
  for (Row r : {Row{"李雷", "110101199001011234"}, Row{"A\"B", "1\",\"idNum\":\"2"}, Row{"x\\", "}{"},
                Row{"line\nbreak", "tab\t"}}) {
    AntiAddictSystem::DoAuthentication(r.name, r.number);
    auto j = nlohmann::json::parse(classes_->lastArg, nullptr, false);
    ASSERT_TRUE(j.is_object()) << classes_->lastArg;
    EXPECT_EQ(j.size(), 2u);
    // The size alone would not catch the second row: unescaped, its number would repeat the idNum
    // member and still leave two. Comparing the values does.
    EXPECT_EQ(j["name"], r.name);
    EXPECT_EQ(j["idNum"], r.number);
    EXPECT_EQ(classes_->lastArg.find(' '), std::string::npos);
  }
  EXPECT_EQ(AntiAddictSystem::IdAuthParam("李雷", "11"), R"({"name":"李雷","idNum":"11"})");
}

TEST_F(Identity, WriteOffForgetsAtOnceAndOnlyItsOwnAnswerWipesTheSave) {
  AntiAddictSystem::Create();
  Prefs::SetInt("IsAuthenticationName", 1);
  Prefs::SetInt("SomeProgress", 7);
  // An answer nobody asked for (any broadcast can name the message) leaves the save alone.
  Answer("ClearDataFinish");
  EXPECT_EQ(Prefs::GetInt("SomeProgress"), 7);
  EXPECT_FALSE(engine().QuitRequested());

  AntiAddictSystem::ClearData();
  // The default of -1 tells a stored zero from a missing key: the flag is reset at once, not
  // removed.
  EXPECT_EQ(Prefs::GetInt("IsAuthenticationName", -1), 0);
  EXPECT_EQ(classes_->calls.back(), kClass + "clearData");
  // The rest of the save must survive until the native side confirms.
  EXPECT_EQ(Prefs::GetInt("SomeProgress"), 7);
  Answer("ClearDataFinish");
  EXPECT_FALSE(Prefs::HasKey("SomeProgress"));
  EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(Identity, AnswersNeedTheReceiver) {
  // The request works without a receiver and its callbacks are kept; only the answer needs one.
  // That is why the same success is heard further down, after Create.
  AntiAddictSystem::DoAuthentication("Li Lei", "1", [&] { heard_.push_back("ok"); });
  Answer("IdAuthSuccess");
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(AntiAddictSystem::IsAuthentication());
  AntiAddictSystem::Create();
  // A second Create must not add another receiver, or one message would be handled twice.
  AntiAddictSystem::Create();
  EXPECT_EQ(FindObjectsOfType<AntiAddictSystem>().size(), 1u);
  Answer("IdAuthSuccess");
  EXPECT_EQ(heard_, std::vector<std::string>{"ok"});
  // Nothing is checked after these two messages; they only have to be delivered without trouble.
  Answer("PlayRestricted");
  Answer("JuvenilesAntiAddictNotify");
}

TEST_F(Identity, DesktopOffersNoChecksAndAnswersFailed) {
  // Replaces the fake from the fixture, so the answers below come from the desktop class itself.
  NativeClassBridge::Install(std::make_shared<DesktopNativeClasses>());
  AntiAddictSystem::Create();
  EXPECT_FALSE(AntiAddictSystem::IsOpenAuthentication());
  EXPECT_FALSE(AntiAddictSystem::IsOpenWriteOff());
  EXPECT_FALSE(AntiAddictSystem::IsOpenAuthenticationUiStartApp());
  AntiAddictSystem::DoAuthentication("Li Lei", "1", [&] { heard_.push_back("ok"); }, [&] { heard_.push_back("failed"); });
  Step(1);
  // Unlike the empty-field case, this failure arrives as an answer after a frame.
  EXPECT_EQ(heard_, std::vector<std::string>{"failed"});
  Prefs::SetInt("SomeProgress", 7);
  AntiAddictSystem::ClearData();
  Step(2);
  // No confirmation comes on the desktop, so the save is not wiped and the game does not quit.
  EXPECT_EQ(Prefs::GetInt("SomeProgress"), 7);
  EXPECT_FALSE(engine().QuitRequested());
}

// --- the verified players' reward panel ---

namespace {
class RewardPanel : public Identity {
 protected:
  void SetUp() override {
    Identity::SetUp();
    fake_ = nztest::FakeNativePlugin::Install();
    clock().SetUtcUnixMillis(1767268800000LL);  // 2026-01-01 12:00 UTC
  }
  RealNameAuthentication* NewPanel() {
    SceneObject* panel = SceneObject::Create("RealName");
    auto* r = panel->AddComponent<RealNameAuthentication>();
    r->tips = SceneObject::Create("Tips", &panel->transform());
    r->getReward = SceneObject::Create("GetReward", &panel->transform());
    panel_ = panel;
    return r;
  }
  // The first parameter of each pending "certification" record, in order. It must be an int,
  // otherwise std::get throws.
  static std::vector<int> Certification() {
    std::vector<int> out;
    for (const auto& rec : QuillfenHelper::PendingRecords())
      if (rec.name == "certification") out.push_back(std::get<int>(rec.param.at(0)));
    return out;
  }
  std::shared_ptr<nztest::FakeNativePlugin> fake_;
  Ref<SceneObject> panel_;
};
}  // namespace

TEST_F(RewardPanel, RemovesItselfWhenItStarts) {
  NewPanel();
  Step(2);
  EXPECT_FALSE(panel_);
}

TEST_F(RewardPanel, RewardOnlyFromTheDayAfterVerification) {
  // The columns after the click are the expected state: the tip, the reward marker, the reward
  // flag, a message, and the tracked values.
  struct Row {
    const char* name;
    bool verified;
    const char* stored;  // "AuthenticationSuccessDate"; nullptr: none
    bool click;
    bool tips, marker, rewarded, message;
    std::vector<int> tracked;
  };
  // The rule goes by calendar day and not by 24 hours: with the clock at noon, 23:59:59 of the day
  // before is only about twelve hours ago and already qualifies. A verified player without a date
  // gets today's, so the reward waits until tomorrow.
  const Row rows[] = {
      {"not verified", false, nullptr, false, true, false, false, false, {}},
      {"no date yet", true, nullptr, false, true, false, false, false, {3}},
      {"verified today", true, "2026-1-1 08:30:00", false, true, false, false, false, {}},
      {"verified today, pressed", true, "2026-1-1 00:00:01", true, true, false, false, true, {}},
      {"verified yesterday", true, "2025-12-31 23:59:59", false, false, true, false, false, {}},
      {"verified yesterday, pressed", true, "2025-12-31 10:00:00", true, false, false, true, false, {2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Every row gets a fresh engine, so the clock, the plugin and the preferences have to be set
    // up again after it.
    StartEngine(1.0 / 16.0, /*withData=*/true);
    clock().SetUtcUnixMillis(1767268800000LL);
    fake_ = nztest::FakeNativePlugin::Install();
    Prefs::DeleteAll();
    if (r.stored) GameTools::SetConfig("AuthenticationSuccessDate", r.stored);
    RealNameAuthentication* panel = NewPanel();
    panel->IsAuthentication = r.verified;
    // Called directly with no frame run, because the panel removes itself as soon as it starts.
    panel->DoAuthenticationSuccess(r.click);
    EXPECT_EQ(panel->tips->activeSelf(), r.tips);
    EXPECT_EQ(panel->getReward->activeSelf(), r.marker);
    EXPECT_EQ(GameTools::GetConfig_Int("IsGetReward", 0), r.rewarded ? 1 : 0);
    EXPECT_EQ(fake_->CountOf(7), r.message ? 1 : 0);
    EXPECT_EQ(Certification(), r.tracked);
    if (!r.stored && r.verified) {
      // Month and day are written without leading zeros.
      EXPECT_EQ(GameTools::GetConfig("AuthenticationSuccessDate", ""), "2026-1-1 12:00:00");
    }
  }
}

TEST_F(RewardPanel, ButtonAsksTheNativeCheckWhileTheTipShows) {
  RealNameAuthentication* panel = NewPanel();
  panel->OnButton();  // tip shown: ask for the check
  EXPECT_EQ(fake_->CountOf(8001), 1);
  EXPECT_EQ(Certification(), std::vector<int>{0});
  panel->tips->SetActive(false);
  panel->OnButton();  // tip hidden: take the reward
  // The records add up across both presses: 0 for asking for the check, then 2 for taking the
  // reward.
  EXPECT_EQ(Certification(), (std::vector<int>{0, 2}));
  EXPECT_EQ(GameTools::GetConfig_Int("IsGetReward", 0), 1);
}
