// The native bridge: reply texts and what each one raises, the actions and parameters each call
// sends, how answers are read, and the reminder schedule at three times of day.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/BZNative.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

using namespace engine;
using BRISEL::BZNative;
using BRISEL::GDPRConsentStatus;
using nztest::FakeNativePlugin;

namespace {

// Drives the bridge against a fake plugin in both directions. Calls made on the bridge are
// recorded by the fake, so a test can check their kind, action, tag and parameter, while answers
// set per action come back as return values. Replies travel the other way: a test hands the fake a
// text, steps one frame and looks at what the events left behind. Event handlers, the listener
// component and callbacks all append to this one list, whose order is part of the comparison, so
// cases sharing a test must clear it in between.
std::vector<std::string> g_heard;

// Takes broadcasts by name.
class Listener : public Behaviour {
  NZ_COMPONENT(Listener, Behaviour)
 public:
  // The object's name goes into the entry so that a test can tell which of several listeners was
  // reached.
  void Ping(const std::string& text) { g_heard.push_back(gameObject().name() + " Ping " + text); }
  void Secret(const std::string& text) { g_heard.push_back("Secret " + text); }  // not callable by name
};
// Registration here is what makes a method callable by name. Secret is public C++ but is not
// registered, and the row sending "Secret,x" relies on that.
NZ_DEFINE_COMPONENT(Listener) { t.Method("Ping", &Listener::Ping); }

// Joins engine, fake plugin and application object, then subscribes a recorder to the events under
// test. The recorders write to the global list and capture nothing, so they hold no reference to
// the fixture.
class Bridge : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    fake_ = FakeNativePlugin::Install();
    SceneObject::Create("App")->AddComponent<KTApplication>();
    BZNative& n = BZNative::Instance();
    n.OnRewardedVideoStart.Add([](const std::string& k, int t, const std::string& v) { Heard("start", k, t, v); });
    n.OnRewardedVideoClose.Add([](const std::string& k, int t, const std::string& v) { Heard("close", k, t, v); });
    n.OnRewardedVideoReward.Add([](const std::string& k, int t, const std::string& v) { Heard("reward", k, t, v); });
    n.OnAdsClick.Add([](int kind, const std::string& rest) { g_heard.push_back("click " + std::to_string(kind) + " " + rest); });
    n.OnUserConfirmQuit.Add([] { g_heard.push_back("quit"); });
    n.OnRewardedVideoLoaded.Add([](const std::string& v) { g_heard.push_back("loaded " + v); });
    // Comes after the KTApplication component has been added, since AppInstance() is dereferenced
    // at once.
    KTApplication::AppInstance()->onMoreGameEventCallback.Add(
        [](KTApplication::MoreGameEvent e) { g_heard.push_back("more " + std::to_string(static_cast<int>(e))); });
    // Drops whatever was recorded during setup, so each test starts from an empty list.
    g_heard.clear();
  }
  // Static, so the captureless handlers in SetUp can call it. A reward with key Shop, tag 5 and
  // value NetA becomes "reward Shop 5 NetA".
  static void Heard(const char* what, const std::string& key, int tag, const std::string& value) {
    g_heard.push_back(std::string(what) + " " + key + " " + std::to_string(tag) + " " + value);
  }
  std::shared_ptr<FakeNativePlugin> fake_;
};

}  // namespace

// A reply is three parts joined by #$#: tag, value, action. "5#$#NetA#$#53" raises the reward
// event with tag 5 and value NetA, but the key Shop comes from the last ShowRewardedVideo, as the
// reply carries none. Texts with two or four parts, or whose tag or action is not wholly a number
// ("x", "5x3"), raise nothing and leave the volume alone.
TEST_F(Bridge, RepliesRaiseTheirEvents) {
  SceneObject::Create("Hearer")->AddComponent<Listener>();
  // The same component on an inactive object. The broadcast row expects an entry from Hearer
  // alone, so reaching this one as well would fail it.
  SceneObject* off = SceneObject::Create("Off");
  off->AddComponent<Listener>();
  off->SetActive(false);
  struct Row {
    const char* name;
    std::string text;
    bool muted;
    // Compared as a whole list, so an extra or repeated event fails a row just as a missing one
    // does. Empty means silence.
    std::vector<std::string> heard;
    float volume;  // listener volume after the reply (0.5 before)
    bool quit = false;
  };
  // The rows share one engine, and nothing in the loop clears a quit request, so the row that asks
  // to quit stands last.
  const std::vector<Row> rows = {
      {"reward marks the last key", "5#$#NetA#$#53", false, {"reward Shop 5 NetA"}, 0.5f},
      {"video start silences", "3#$#NetA#$#54", false, {"start Shop 3 NetA"}, 0.0f},
      {"video close restores", "3#$#NetA#$#55", false, {"close Shop 3 NetA"}, 1.0f},
      {"video close keeps a mute", "3#$#NetA#$#55", true, {"close Shop 3 NetA"}, 0.5f},
      {"sound off", "0#$##$#94", false, {}, 0.0f},
      {"sound on unless muted", "0#$##$#95", true, {}, 0.5f},
      {"sound on", "0#$##$#95", false, {}, 1.0f},
      {"two parts", "5#$#53", false, {}, 0.5f},
      {"four parts", "5#$#a#$#b#$#53", false, {}, 0.5f},
      {"tag not a whole number", "x#$#NetA#$#53", false, {}, 0.5f},
      {"action not a whole number", "5#$#NetA#$#5x3", false, {}, 0.5f},
      {"unknown code to the kept callback", "7#$#payload#$#999", false, {"callback 7 payload"}, 0.5f},
      {"handled code skips the callback", "7#$##$#74", false, {}, 0.5f},
      {"ad click kind and rest", "0#$#2,admob#$#122", false, {"click 2 admob"}, 0.5f},
      {"ad click kind only", "0#$#4#$#122", false, {"click 4 "}, 0.5f},
      {"ad click without a digit", "0#$#x,admob#$#122", false, {}, 0.5f},
      {"ad click empty", "0#$##$#122", false, {}, 0.5f},
      {"broadcast to callable methods", "0#$#Ping,a,b#$#56", false, {"Hearer Ping a,b"}, 0.5f},
      {"broadcast never reaches other methods", "0#$#Secret,x#$#56", false, {}, 0.5f},
      {"broadcast without a comma", "0#$#Ping#$#56", false, {}, 0.5f},
      {"more games shown", "0#$##$#68", false, {"more 0"}, 0.5f},
      {"more games entry picked", "0#$##$#70", false, {"more 2"}, 0.5f},
      {"video loaded", "0#$#NetB#$#184", false, {"loaded NetB"}, 0.5f},
      {"quit confirmed", "0#$##$#16", false, {"quit"}, 0.5f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BZNative& n = BZNative::Instance();
    n.ShowRewardedVideo("Shop", true);
    // Leaves a callback waiting in every row. Code 999 with tag 7 reaches it, while the row with
    // code 74 uses the same tag and must not, which shows that the code decides and not the tag.
    n.CallAction_Void_Callback(999, 7, "", [](int tag, const std::string& v) {
      g_heard.push_back("callback " + std::to_string(tag) + " " + v);
    });
    KTSound2D::SetMute(r.muted);
    // The volume rows move to 0 or 1, so 0.5 afterwards means the reply left the volume untouched.
    // It is set after the mute flag, so each row starts from 0.5 whatever muting does.
    KTSound2D::SetListenerVolume(0.5f);
    g_heard.clear();
    FakeNativePlugin::ReplyRaw(r.text);
    Step(1);
    EXPECT_EQ(g_heard, r.heard);
    EXPECT_EQ(KTSound2D::ListenerVolume(), r.volume);
    EXPECT_EQ(engine().QuitRequested(), r.quit);
  }
}

// The unlock flag belongs to the key of the last shown video: the reply names only NetA, yet Shop
// is unlocked and Other is not. Showing the video again takes the flag back, so an old reward does
// not count for a new viewing.
TEST_F(Bridge, RewardFlagPerKeyAndReset) {
  BZNative& n = BZNative::Instance();
  n.ShowRewardedVideo("Shop", true);
  EXPECT_FALSE(n.IsRewardItemUnlocked("Shop"));
  FakeNativePlugin::Reply(5, "NetA", 53);
  Step(1);
  EXPECT_TRUE(n.IsRewardItemUnlocked("Shop"));
  EXPECT_FALSE(n.IsRewardItemUnlocked("Other"));
  n.ShowRewardedVideo("Shop", true);
  EXPECT_FALSE(n.IsRewardItemUnlocked("Shop"));
}

TEST_F(Bridge, MessageBoxLeavesNoCallback) {
  BZNative& n = BZNative::Instance();
  n.CallAction_Void_Callback(999, 1, "", [](int, const std::string&) { g_heard.push_back("callback"); });
  n.ShowMessageBox("hello");
  // Carries the same tag as the first call and a code that would reach a kept callback. Silence
  // therefore means the message box, itself sent as a callback call, has displaced the earlier
  // one.
  FakeNativePlugin::Reply(1, "x", 999);
  Step(1);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(Bridge, NotReadyVideoIsRefusedBeforeTheKeyChanges) {
  BZNative& n = BZNative::Instance();
  fake_->Answer(52, "0");
  n.OnRewardedVideoNotReady.Add([](int why) { g_heard.push_back("not ready " + std::to_string(why)); });
  n.ShowRewardedVideo("Pet", true);
  // No Step comes before this check: the refusal is raised inside ShowRewardedVideo itself, with
  // reason 2, and no action 51 goes out.
  EXPECT_EQ(g_heard, std::vector<std::string>{"not ready 2"});
  EXPECT_EQ(fake_->CountOf(51), 0);
  fake_->Answer(52, "1");
  n.ShowRewardedVideo("Pet", true);
  EXPECT_EQ(fake_->CountOf(51), 1);
  EXPECT_EQ(n.s_lastRewardedVideoKey, "Pet");
}

TEST_F(Bridge, ActionsKindsAndParameters) {
  using K = FakeNativePlugin::Kind;
  struct Row {
    const char* name;
    std::function<void(BZNative&)> call;
    K kind;
    int action;
    int tag;
    std::string param;
  };
  const std::vector<Row> rows = {
      {"open url", [](BZNative& n) { n.OpenURL("https://a.example/x"); }, K::Void, 1, 0, "https://a.example/x"},
      {"open url inside", [](BZNative& n) { n.OpenURL("https://a.example/x", true); }, K::Void, 1, 0,
       "https://a.example/x|||1"},
      {"message box", [](BZNative& n) { n.ShowMessageBox("hi"); }, K::Callback, 7, -1, "hi"},
      {"clear notifications", [](BZNative& n) { n.ClearAllLocalNotifications(); }, K::Void, 49, 0, ""},
      {"rewarded video", [](BZNative& n) { n.ShowRewardedVideo("Shop", true); }, K::Void, 51, 0, "Shop"},
      {"video ready?", [](BZNative& n) { n.IsRewardedVideoReady("k"); }, K::Retstr, 52, 0, "k"},
      {"device os", [](BZNative& n) { n.GetDeviceOSFullname(); }, K::Retstr, 106, 0, ""},
      {"device model", [](BZNative& n) { n.GetLodestarBIStyleDeviceType(); }, K::Retstr, 107, 0, ""},
      {"register notifications", [](BZNative& n) { n.RegisterNotification(); }, K::Void, 123, 0, ""},
      {"first rating", [](BZNative& n) { n.FirstTimeRating("", "msg", "https://store/x"); }, K::Void, 124, 0,
       ",msg,https://store/x"},
      {"channel", [](BZNative& n) { n.GetChannelName(); }, K::Retstr, 126, 0, ""},
      {"ads consent given", [](BZNative& n) { n.SetGDPRAdsConsent(true); }, K::Void, 132, 0, "1"},
      {"ads consent refused", [](BZNative& n) { n.SetGDPRAdsConsent(false); }, K::Void, 132, 0, "0"},
      {"haptics", [](BZNative& n) { n.PlayUIImpactFeedback(3); }, K::Void, 133, 0, "3"},
      {"bridge version", [](BZNative& n) { n.SetBriselNativeAndroidVersion(2); }, K::Retstr, 136, 0, "2"},
      {"consent status", [](BZNative& n) { n.GetGDPRAdsConsent(); }, K::Retstr, 138, 0, ""},
      {"reminder", [](BZNative& n) { n.AddLocalNotification("t", 90, true, "s.mp3"); }, K::Void, 50, 0, "t|90|1|s.mp3"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fake_->ClearCalls();
    r.call(BZNative::Instance());
    // Must be an ASSERT, because the next line indexes the first call. Exactly one call is
    // allowed, so a request that also sends something else fails.
    ASSERT_EQ(fake_->calls().size(), 1u);
    const auto& c = fake_->calls()[0];
    EXPECT_EQ(c.kind, r.kind);
    EXPECT_EQ(c.action, r.action);
    // The tag has meaning only for callback calls; for the other kinds the row's value is a filler
    // and is not compared.
    if (r.kind == K::Callback) {
      EXPECT_EQ(c.tag, r.tag);
    }
    EXPECT_EQ(c.param, r.param);
  }
}

TEST_F(Bridge, AnswersAreRead) {
  BZNative& n = BZNative::Instance();
  struct Row {
    const char* answer;
    GDPRConsentStatus status;
  };
  // The first digit says whether the SDK is initialized, the second whether consent was given. A
  // leading 0 wins, so "01" still reads as not initialized. Text that fits neither form, such as
  // "" or "garbage", counts as consent.
  for (Row r : {Row{"00", GDPRConsentStatus::SDK_NOT_INITIALIZED}, Row{"01", GDPRConsentStatus::SDK_NOT_INITIALIZED},
                Row{"10", GDPRConsentStatus::NO_USER_CONSENT}, Row{"11", GDPRConsentStatus::HAS_USER_CONSENT},
                Row{"", GDPRConsentStatus::HAS_USER_CONSENT}, Row{"garbage", GDPRConsentStatus::HAS_USER_CONSENT}}) {
    fake_->Answer(138, r.answer);
    EXPECT_EQ(n.GetGDPRAdsConsent(), r.status) << r.answer;
  }
  fake_->Answer(52, "1");
  EXPECT_TRUE(n.IsRewardedVideoReady(""));
  // Only "1" means ready; any other word, even an affirmative one, reads as false.
  fake_->Answer(52, "yes");
  EXPECT_FALSE(n.IsRewardedVideoReady(""));
  // An empty device id falls back to the substitute.
  fake_->Answer(105, "");
  fake_->Answer(112, "sub-77");
  EXPECT_EQ(n.GetDeviceUID(), "sub-77");
  fake_->Answer(105, "dev-1");
  EXPECT_EQ(n.GetDeviceUID(), "dev-1");
  // The "N" case has to run before the "Y" case: it expects the key to be absent, and nothing in
  // the test removes it once written.
  fake_->Answer(136, "N");
  n.SetBriselNativeAndroidVersion(2);
  EXPECT_FALSE(Prefs::HasKey("IsNewBriselAndroidNativeVersion"));
  fake_->Answer(136, "Y");
  n.SetBriselNativeAndroidVersion(2);
  EXPECT_EQ(Prefs::GetInt("IsNewBriselAndroidNativeVersion"), 1);
  // The channel is asked once through the cache.
  fake_->Answer(126, "GOOGLE_PLAY");
  fake_->ClearCalls();
  EXPECT_EQ(n.CachedChannelName(), "GOOGLE_PLAY");
  EXPECT_EQ(n.CachedChannelName(), "GOOGLE_PLAY");
  EXPECT_EQ(fake_->CountOf(126), 1);
}

TEST_F(Bridge, FirstRunFlagsOverLaunches) {
  BZNative::Instance().Start();
  EXPECT_TRUE(BZNative::Instance().IsFirstRunAfterInstall());
  // The default of 1 makes a missing key fail here, so a result of 0 proves that Start() stored
  // the flag.
  EXPECT_EQ(Prefs::GetInt("isFirstRunAfterInstall2", 1), 0);
  StartEngine(1.0 / 60.0, true);  // the next launch, same store
  BZNative::Instance().Start();
  EXPECT_FALSE(BZNative::Instance().IsFirstRunAfterInstall());
}

// The expected delays are seconds. From 03:00, 68400 is 19 hours, so 22:00 that day; the odd ones
// fall at 12:00 one, three and five days later, the even ones at 18:00 two, four and six days
// later. At 23:30, 22:00 has passed, so the whole plan moves on a day: 81000 is 22.5 hours. At
// 14:00 the first reminder comes 24 hours later, and 165599.75 is cut to 165599.
TEST_F(Bridge, ReminderScheduleAtThreeTimesOfDay) {
  struct Row {
    const char* name;
    int hour, minute, millis;
    std::vector<long> delays;  // first-day, three odd-day, three even-day
  };
  const std::vector<Row> rows = {
      {"03:00", 3, 0, 0, {68400, 118800, 291600, 464400, 226800, 399600, 572400}},
      {"23:30", 23, 30, 0, {81000, 131400, 304200, 477000, 239400, 412200, 585000}},
      // A quarter second past the hour: every delay but the 24-hour one loses its fraction.
      {"14:00:00.250", 14, 0, 250, {86400, 165599, 338399, 511199, 273599, 446399, 619199}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Local time eight hours ahead of UTC.
    clock().SetUtcOffsetMinutes(480);
    const std::int64_t local = DateTime::LocalMidnightMillis(2026, 3, 10) + r.hour * 3600000LL + r.minute * 60000LL + r.millis;
    // The clock takes UTC, so the eight hours are subtracted: 03:00 local on the 10th is 19:00 UTC
    // on the 9th.
    clock().SetUtcUnixMillis(local - 480 * 60000LL);
    fake_->ClearCalls();
    BZNative::Instance().AddCommonLocalNotifications("first", "odd", "even");
    std::vector<std::string> want;
    // Index 0 is the first-day text, 1 to 3 the odd one, 4 to 6 the even one. The order of sending
    // is checked too, as the lists are compared element by element.
    for (std::size_t i = 0; i < r.delays.size(); ++i)
      want.push_back(std::string(i == 0 ? "first" : i < 4 ? "odd" : "even") + "|" + std::to_string(r.delays[i]) +
                     "|0|notifi.mp3");
    std::vector<std::string> got;
    for (auto& c : fake_->CallsOf(50)) got.push_back(c.param);
    EXPECT_EQ(got, want);
  }
}

TEST_F(Bridge, RandomPieceOfAlternatives) {
  BZNative& n = BZNative::Instance();
  EXPECT_EQ(n.getRandomString("only"), "only");
  bool a = false, b = false, empty = false;
  // The run of bars leaves an empty piece between a and b, which may be drawn like the others. If
  // three pieces were equally likely, one would stay unseen over 200 draws with a chance of about
  // (2/3)^200, so the loop needs no fixed seed.
  for (int i = 0; i < 200; ++i) {
    const std::string s = n.getRandomString("a||||||b");
    a |= s == "a";
    b |= s == "b";
    empty |= s.empty();
    ASSERT_TRUE(s == "a" || s == "b" || s.empty()) << s;
  }
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(empty);
}

TEST_F(Bridge, DataFolderPaths) {
  BZNative& n = BZNative::Instance();
  // Expected to create the folder as well as name it, since nothing else in this test makes
  // "saves" before its existence is checked.
  const std::string folder = n.GetWritableFolderPath("saves");
  EXPECT_EQ(folder, dataDir() + "/saves/");
  EXPECT_TRUE(n.IsPathExist("saves"));
  // Leading slashes do not make a name absolute, and a path that already starts with the data
  // folder is not prefixed again.
  EXPECT_TRUE(n.IsPathExist("//saves"));
  EXPECT_TRUE(n.IsPathExist(dataDir() + "//saves"));
  EXPECT_FALSE(n.IsPathExist("elsewhere"));
  // An empty name yields the data folder with a single closing slash, not two.
  EXPECT_EQ(n.GetWritableFolderPath(""), dataDir() + "/");
}
