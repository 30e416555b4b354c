// The desktop plugin: a device id that survives launches, channel and consent from its settings
// file, the remote configuration written at every launch, the ad SDK and rewarded videos on short
// delays, and only web addresses opened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "native/BZNative.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"
#include "native/plugin/DesktopPlugin.h"
#include "services/Voice.h"
#include "support/EngineFixture.h"

using namespace engine;
using BRISEL::BZNative;

namespace {
// Each test boots an engine that advances 1/16 s per step, installs the plugin and then questions
// it, mostly through the BZNative singleton as the game would. Delays pass only through Step, so
// timings are counted in steps. Calling StartEngine again inside a test stands for the next
// launch: the data folder survives it, which is how kept ids and rewritten values are checked.
// Where a settings file is used, it is written before Install.
class Desktop : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(1.0 / 16.0, true); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // Install can read it. Earlier contents are replaced.
  void WriteSettings(const std::string& json) { std::ofstream(dataDir() + "/desktop-plugin.json") << json; }
};
}  // namespace

TEST_F(Desktop, DeviceIdKeptAcrossLaunches) {
  auto first = DesktopPlugin::Install();
  const std::string id = first->deviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(BZNative::Instance().GetDeviceUID(), id);
  StartEngine(1.0 / 16.0, true);
  EXPECT_EQ(DesktopPlugin::Install()->deviceId(), id);
  // The system and the model are the machine's own.
  EXPECT_EQ(first->CallActionRetstring(106, ""), DeviceInfo::OperatingSystem(DeviceInfo::System()));
  EXPECT_EQ(BZNative::Instance().GetLodestarBIStyleDeviceType(), DeviceInfo::DeviceModel(DeviceInfo::System()));
}

TEST_F(Desktop, ChannelAndConsentFromTheSettingsFile) {
  struct Row {
    const char* file;  // nullptr: no file
    const char* channel;
    const char* consent;
  };
  // Each key falls back on its own: with only a consent given, the channel stays DESKTOP. Text
  // that does not parse and a channel of the wrong type (7) give the defaults too.
  for (Row r : {Row{nullptr, "DESKTOP", "10"}, Row{R"({"channel":"GOOGLE_PLAY","consent":"11"})", "GOOGLE_PLAY", "11"},
                Row{R"({"consent":"01"})", "DESKTOP", "01"}, Row{"not json", "DESKTOP", "10"},
                Row{R"({"channel":7})", "DESKTOP", "10"}}) {
    SCOPED_TRACE(r.file ? r.file : "no file");
    StartEngine(1.0 / 16.0, true);
    // Rows share one data folder, so a row without a file must not find one left there earlier.
    std::remove((dataDir() + "/desktop-plugin.json").c_str());
    if (r.file) WriteSettings(r.file);
    DesktopPlugin::Install();
    EXPECT_EQ(BZNative::Instance().GetChannelName(), r.channel);
    EXPECT_EQ(BZNative::Instance().CallAction_Retstr(138, ""), r.consent);
  }
}

TEST_F(Desktop, RemoteConfigurationWrittenAtEveryLaunch) {
  // The file is laid over the packaged defaults key by key: confversion is replaced, extra is
  // added, and lastconfversion, not named here, keeps its default.
  WriteSettings(R"({"remoteConfig":{"confversion":"1092","extra":"x"}})");
  DesktopPlugin::Install();
  // 1/16 is exact in binary, so eight steps add up to exactly 0.5 s and the two checks can sit one
  // step apart.
  Step(7);  // 0.4375 s
  EXPECT_FALSE(Prefs::HasKey("rmtcfg_inited"));
  Step(1);  // 0.5 s
  EXPECT_EQ(Prefs::GetInt("rmtcfg_inited"), 1);
  EXPECT_EQ(Prefs::GetString("rmtcfg_confversion"), "1092");
  EXPECT_EQ(Prefs::GetString("rmtcfg_lastconfversion"), "1090");  // the packaged default
  EXPECT_EQ(Prefs::GetString("rmtcfg_extra"), "x");
  // The next launch writes again, even over values changed meanwhile.
  Prefs::SetString("rmtcfg_confversion", "stale");
  StartEngine(1.0 / 16.0, true);
  DesktopPlugin::Install();
  Step(8);
  EXPECT_EQ(Prefs::GetString("rmtcfg_confversion"), "1092");
}

TEST_F(Desktop, AdSdkReadyAfterAShortDelay) {
  DesktopPlugin::Install();
  EXPECT_EQ(BZNative::Instance().CallAction_Retstr(7050, ""), "0");
  EXPECT_FALSE(BZNative::Instance().IsRewardedVideoReady(""));
  Step(16);  // 1 s
  EXPECT_EQ(BZNative::Instance().CallAction_Retstr(7050, ""), "1");
  EXPECT_TRUE(BZNative::Instance().IsRewardedVideoReady(""));
}

TEST_F(Desktop, RewardedVideoRepliesStartRewardClose) {
  DesktopPlugin::Install();
  // This component receives the plugin's replies; the events below depend on it.
  SceneObject::Create("App")->AddComponent<KTApplication>();
  std::vector<std::string> heard;
  BZNative& n = BZNative::Instance();
  n.OnRewardedVideoStart.Add([&](const std::string& k, int, const std::string&) { heard.push_back("start " + k); });
  n.OnRewardedVideoReward.Add([&](const std::string& k, int, const std::string&) { heard.push_back("reward " + k); });
  n.OnRewardedVideoClose.Add([&](const std::string& k, int, const std::string&) { heard.push_back("close " + k); });
  // Asked before the 1 s at which the SDK reports ready; this call is answered all the same.
  n.ShowRewardedVideo("Shop", true);
  Step(1);
  EXPECT_EQ(heard, std::vector<std::string>{"start Shop"});
  EXPECT_EQ(KTSound2D::ListenerVolume(), 0.0f);
  Step(16);
  // The reward must precede the close, because AdsManager counts a close with no earlier reward as
  // a cancel.
  EXPECT_EQ(heard, (std::vector<std::string>{"start Shop", "reward Shop", "close Shop"}));
  EXPECT_TRUE(n.IsRewardItemUnlocked("Shop"));
  EXPECT_EQ(KTSound2D::ListenerVolume(), 1.0f);
}

TEST_F(Desktop, RemindersRecordedAndCleared) {
  auto plugin = DesktopPlugin::Install();
  BZNative::Instance().AddCommonLocalNotifications("a", "b", "c");
  // A single call with three texts leaves seven reminders.
  EXPECT_EQ(plugin->notifications().size(), 7u);
  BZNative::Instance().ClearAllLocalNotifications();
  EXPECT_TRUE(plugin->notifications().empty());
}

TEST_F(Desktop, VibrationSwitchReachesThePlugin) {
  auto plugin = DesktopPlugin::Install();
  Voice::SetVibrator(false);
  EXPECT_EQ(plugin->vibrations(), 0);
  Voice::SetVibrator(true);
  // Switching on vibrates once by itself; switching off does not.
  EXPECT_EQ(plugin->vibrations(), 1);
}

TEST(DesktopUrls, OnlyWebAddressesOpen) {
  struct Row {
    const char* url;
    bool ok;
  };
  for (Row r : {Row{"https://example.org/game", true}, Row{"http://example.org", true}, Row{"HTTPS://EXAMPLE.ORG", true},
                Row{"file:///etc/passwd", false}, Row{"javascript:alert(1)", false}, Row{"ftp://example.org", false},
                Row{"https://", false}, Row{"https:///path", false}, Row{"https://a b", false},
                Row{"https://a\nb", false}, Row{"example.org", false}, Row{"", false}}) {
    EXPECT_EQ(DesktopPlugin::IsOpenableUrl(r.url), r.ok) << r.url;
  }
}
