// The tracking client's wire format: records byte for byte, the sequence number across its wrap,
// the configuration version, the time-zone text, the level number of a record, the envelope and
// its signature, the install ping's query, and the guards of the entry points.
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "field/GameManager.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"

using engine::NetworkReachability;
using V = QuillfenHelper::Value;

namespace {

class QuillfenWire : public nztest::TrackingFixture {};

struct Lines {
  explicit Lines(engine::LogType kind) {
    token = engine::Log::OnMessage().Add([this, kind](const std::string& m, const std::string&, engine::LogType t) {
      if (t == kind) lines.push_back(m);
    });
  }
  ~Lines() { engine::Log::OnMessage().Remove(token); }
  std::vector<std::string> lines;
  engine::EventToken token;
};

TEST_F(QuillfenWire, RecordsByteForByte) {
  GameData::SetUserABTest(false);
  struct Case {
    std::string action;
    std::vector<V> param;
    std::int64_t utcMillis;
    NetworkReachability network;
    std::string expected;
  };
  const std::string tail = R"("$app_version":"1.0.9","$conf_version":"1090",)";
  const std::vector<Case> cases = {
      {"upgrade", {1}, 1767225600000, NetworkReachability::ReachableViaLocalAreaNetwork,
       R"({"$action":"upgrade","$time":1767225600,"$seq":1,"$network_type":"WIFI",)" + tail +
           R"("v1":"1","level":10010})"},
      // Half a second rounds to the even second; carrier data is "4G".
      {"sell", {2, 0.5f, 1, 120}, 1767225600500, NetworkReachability::ReachableViaCarrierDataNetwork,
       R"({"$action":"sell","$time":1767225600,"$seq":2,"$network_type":"4G",)" + tail +
           R"("v1":"2","v2":"0.5","v3":"1","v4":"120","level":10010})"},
      {"background", {12.345678901234}, 1767225601500, NetworkReachability::NotReachable,
       R"({"$action":"background","$time":1767225602,"$seq":3,"$network_type":"4G",)" + tail +
           R"("v1":"12.345678901234","level":10010})"},
      {"$session", {std::int64_t{7}, 3}, 1767225600499, NetworkReachability::ReachableViaLocalAreaNetwork,
       R"({"$action":"$session","$time":1767225600,"$seq":4,"$network_type":"WIFI",)" + tail +
           R"("v1":"7","v2":"3","level":10010})"},
      // Texts are JSON strings (a quote escaped); floats keep seven significant digits.
      {"gdpr", {std::string("a\"b"), 0.1f, 2.0f / 3.0f, std::string()}, 1767225600000,
       NetworkReachability::ReachableViaLocalAreaNetwork,
       R"({"$action":"gdpr","$time":1767225600,"$seq":5,"$network_type":"WIFI",)" + tail +
           R"("v1":"a\"b","v2":"0.1","v3":"0.6666667","v4":"","level":10010})"},
      {"$login", {}, 1767225600000, NetworkReachability::ReachableViaLocalAreaNetwork,
       R"({"$action":"$login","$time":1767225600,"$seq":6,"$network_type":"WIFI",)" + tail + R"("level":10010})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    clock().SetUtcUnixMillis(c.utcMillis);
    engine::Network::SetReachabilityOverride(c.network);
    const std::string record = QuillfenHelper::ToJson(c.action, c.param);
    EXPECT_EQ(record, c.expected);
    EXPECT_TRUE(nlohmann::json::accept(record)) << record;
  }
}

TEST_F(QuillfenWire, AnyTextMakesAValidRecordAndComesBackAsItWas) {
  const std::vector<std::string> texts = {
      "say \"hi\"", "back\\slash", "line\nbreak\ttab", std::string("nul\0byte", 8), "\x01\x1f control",
      "a+++b", "{\"json\":[1,2]}", "升级", "</script>"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string record = QuillfenHelper::ToJson(text, {text, 1});
    const auto j = nlohmann::json::parse(record, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << record;
    EXPECT_EQ(j["$action"], text);
    EXPECT_EQ(j["v1"], text);
    EXPECT_EQ(j["v2"], "1");
    // A batch of such records is one valid envelope.
    EXPECT_TRUE(nlohmann::json::accept(QuillfenHelper::Envelope(record + "," + record)));
  }
  // Bytes that are not UTF-8 cannot break the record either.
  const std::string broken = "bad \xff\xfe end";
  EXPECT_TRUE(nlohmann::json::accept(QuillfenHelper::ToJson("x", {broken})));
  // The install record's system texts are strings too.
  EXPECT_TRUE(nlohmann::json::accept(QuillfenHelper::ToJson("$install", {std::string("M\"odel"), std::string("OS")})));
}

TEST_F(QuillfenWire, InstallRecordCarriesTheDeviceProperties) {
  const std::string r = QuillfenHelper::ToJson("$install", {std::string("Pixel 4"), std::string("OS"), 0, std::string("UTC")});
  const auto j = nlohmann::ordered_json::parse(r);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"$action", "$time", "$seq", "$network_type", "$app_version",
                                            "$conf_version", "v1", "v2", "v3", "v4", "$props", "level"}));
  std::vector<std::string> props;
  for (auto& [k, v] : j["$props"].items()) props.push_back(k);
  EXPECT_EQ(props, (std::vector<std::string>{"$os", "$device_name", "$device_model", "$cpu_type", "$memory",
                                             "$gpu_name", "$gpu_memory", "$gpu_type", "$gpu_version", "$language",
                                             "$screen_width", "$screen_height"}));
  EXPECT_TRUE(j["$props"]["$memory"].is_number());
  EXPECT_EQ(j["$props"]["$language"], "english");
}

TEST_F(QuillfenWire, SequenceRunsAcrossLaunchesAndWrapsAfterAMillion) {
  EXPECT_EQ(QuillfenHelper::GetSeq(), 1);
  EXPECT_EQ(QuillfenHelper::GetSeq(), 2);
  StartEngine(1.0 / 60.0, true);  // a later launch
  Boot();
  EXPECT_EQ(QuillfenHelper::GetSeq(), 3);
  engine::Prefs::SetInt("QuillfenSeq", 1000000);
  EXPECT_EQ(QuillfenHelper::GetSeq(), 1000000);
  EXPECT_EQ(QuillfenHelper::GetSeq(), 1);
  EXPECT_EQ(QuillfenHelper::GetSeq(), 2);
}

TEST_F(QuillfenWire, ConfigurationVersionAndTimeZone) {
  GameData::SetUserABTest(false);
  GameData::SetVersion_ABTest("1092");
  EXPECT_EQ(QuillfenHelper::GetConfVersion(), "1090");
  GameData::SetUserABTest(true);
  EXPECT_EQ(QuillfenHelper::GetConfVersion(), "1092");

  const std::vector<std::pair<int, std::string>> zones = {
      {480, "GMT+08:00"}, {-300, "GMT-05:00"}, {330, "GMT+05:30"}, {-210, "GMT-03:30"}, {0, "GMT+00:00"}};
  for (const auto& [minutes, text] : zones) {
    clock().SetUtcOffsetMinutes(minutes);
    EXPECT_EQ(QuillfenHelper::GetLocalTimeZone(), text) << minutes;
  }
}

TEST_F(QuillfenWire, LevelNumberFollowsTheLevelInPlayAndTheAdState) {
  auto* levels = engine::SceneObject::Create("Levels")->AddComponent<LevelDataManager>();
  for (int i = 0; i < 5; ++i) levels->AddLevePlayTimes(2);
  GameData::SetLevelIndex(0);
  LevelConfig config;
  config.Index = 2;
  struct Case {
    std::string name;
    std::string action;
    bool inLevel;
    bool adsRequestedInLevel;
    bool levelLoaded;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"event in a level", "upgrade", true, false, true, 10035},
      {"event outside a level", "upgrade", false, false, true, 10010},
      {"event without a loaded level", "upgrade", true, false, false, 10010},
      {"session events use the saved index", "$login", true, false, true, 10010},
      {"background", "background", true, false, true, 10010},
      {"video requested on the map", "rewardedVideo", true, false, true, 10010},
      {"video requested in the level", "rewardedVideo", false, true, true, 10035},
      {"interstitial without a level", "interstitial", true, true, false, 10010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::SetCurrentLevel(c.levelLoaded ? &config : nullptr);
    if (c.adsRequestedInLevel) QuillfenHelper::LevelOpen(); else QuillfenHelper::LevelClose();
    QuillfenHelper::SetAdsGameState();
    if (c.inLevel) QuillfenHelper::LevelOpen(); else QuillfenHelper::LevelClose();
    EXPECT_EQ(QuillfenHelper::QuillfenHelperLevel(c.action), c.expected);
  }
  GameManager::SetCurrentLevel(nullptr);
}

TEST(QuillfenDates, UnixSecondsBecomeUtcDates) {
  struct Case {
    double seconds;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0},
      {1700000000.75, 2023, 11, 14, 22, 13, 20},
      {-1, 1969, 12, 31, 23, 59, 59},
      {std::nan(""), 1970, 1, 1, 0, 0, 0},           // a saved text that is not a number
      {1e300, 9999, 12, 31, 23, 59, 59},             // held to the last date
      {-1e300, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const DateTime d = QuillfenHelper::ConvertFromUnixTimestamp(c.seconds);
    EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
        << c.seconds;
  }
}

TEST_F(QuillfenWire, EnvelopeAndSignature) {
  QuillfenHelper::Init("4721", "bc");
  clock().SetUtcOffsetMinutes(480);
  EXPECT_EQ(QuillfenHelper::Envelope(R"({"a":1},{"b":2})"),
            R"({"$uid":"dev-1","$client":"Android","$timezone":"GMT+08:00","$events":[{"a":1},{"b":2}]})");
  // MD5 of "a" + "bc" is the digest of "abc", in lower case.
  EXPECT_EQ(QuillfenHelper::Sign("a"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_NE(QuillfenHelper::Sign("b"), QuillfenHelper::Sign("a"));
  EXPECT_EQ(QuillfenHelper::QF_URL(), service_.host() + "/v1/track/4721");
}

TEST_F(QuillfenWire, InstallPingQueryEscapesItsValues) {
  QuillfenHelper::Init("4721", "bc");
  // "Android " is removed from the system name; no value can break the query.
  EXPECT_EQ(QuillfenHelper::DomesticActiveQuery(),
            "4721?id=dev-1&network=DESKTOP&country=CN&deviceName=Pixel%204&osName=android&osVersion=OS%2010%20%2F%20API-29");
}

TEST_F(QuillfenWire, GuardsOfTheEntryPoints) {
  GameData::SetUserABTest(false);
  std::vector<V> nine(9, V{1});
  std::vector<V> ten(10, V{1});
  {
    Lines warnings(engine::LogType::Warning);
    QuillfenHelper::Track("early", {});
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "未正确初始化[QuillfenHelper],请在游戏启动调用QuillfenHelper.Init!此次操作将不做统计!");
  }
  fake_->Answer(7050, "0");  // records stay in memory, where they can be counted
  QuillfenHelper::Init("4721", "bc");
  QuillfenHelper* client = QuillfenHelper::Instance();
  ASSERT_NE(client, nullptr);
  const std::size_t held = client->CachedEventsOnStart.size();  // "$install"
  {
    Lines warnings(engine::LogType::Warning);
    QuillfenHelper::Track("nine", nine);
    QuillfenHelper::TrackJust("nineJust", nine);
    EXPECT_TRUE(warnings.lines.empty());
    QuillfenHelper::Track("ten", ten);
    QuillfenHelper::TrackJust("tenJust", ten);
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(warnings.lines[0], "Quillfen 统计参数不能超过9个!此次操作将不做统计!");
  }
  EXPECT_EQ(client->CachedEventsOnStart.size(), held + 2);
  // An EU player who refused analytics is not tracked at all.
  GameData::SetGDPR_EUUser(1);
  GameData::SetGDPR_Analytics(false);
  QuillfenHelper::Track("refused", {});
  EXPECT_EQ(client->CachedEventsOnStart.size(), held + 2);
  GameData::SetGDPR_Analytics(true);
  QuillfenHelper::Track("allowed", {});
  EXPECT_EQ(client->CachedEventsOnStart.size(), held + 3);
}

}  // namespace
