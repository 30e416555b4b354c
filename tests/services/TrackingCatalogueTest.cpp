// The event catalogue's composite senders (ad events, level start and end), and the analytics
// helpers: the publisher kit's placements and error kinds, the milestones sent once, and the
// social helper's channels.
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "services/AFEventSetting.h"
#include "services/AnalyticsSetting.h"
#include "services/AnalyticsSink.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/QuillfenHelper.h"
#include "services/SocialEventHelper.h"
#include "state/GameData.h"

using V = QuillfenHelper::Value;
using Type = AdsManager::ERewardVideoType;
using Reason = QuillfenHelper::AdsFailReason;

namespace {

// Calls the static tracking helpers and reads back what they did from three places: the records
// QuillfenHelper holds, the calls the fake plugin kept, and the calls listed in AnalyticsSink.
// SetUp has already started the engine and run Boot, so a test begins online with 7050 answered
// "1". Answers and settings have to be changed before the helper's Init, and frames stepped after
// it, before events are expected. Tests that play several launches repeat StartEngine, Boot and
// Init in that order, since Boot installs a new fake with its own answers.
class Catalogue : public nztest::TrackingFixture {
 protected:
  // Records stay in the client's start-up hold, where they can be read back.
  void HoldRecords() {
    // Boot has answered 7050 with "1"; the "0" has to be in place before Init, or the records
    // would not stay held.
    fake_->Answer(7050, "0");
    QuillfenHelper::Init("4721", "k");
  }
  // Only the newest held record is parsed, so call this straight after the event under test, and
  // only when at least one record is held: back() needs an element.
  static nlohmann::json LastHeld() {
    return nlohmann::json::parse(QuillfenHelper::Instance()->CachedEventsOnStart.back());
  }
  // Reads the current fake_ only. Boot replaces it, so after a relaunch the list starts empty and
  // tests can compare it whole.
  std::vector<std::string> CustomEvents() const {
    std::vector<std::string> out;
    for (auto& c : fake_->CallsOf(7110)) out.push_back(c.param);
    return out;
  }
};

// The connection is no argument of TrackADS: it comes from the network state at the time of the
// call and lands as the fourth parameter, after action, placement and reason text.
TEST_F(Catalogue, AdEventsCarryActionPlacementReasonAndConnection) {
  HoldRecords();
  using R = engine::NetworkReachability;
  struct Case {
    int action;
    Type placement;
    Reason reason;
    std::string reasonText;
    R network;
    std::string connection;
  };
  // Reason::None becomes an empty text, not the word "None", and still takes its place, so the
  // connection stays fourth. The second row gives 3, the placement's number, "UserCancel" and
  // "ReachableViaCarrierDataNetwork".
  const std::vector<Case> cases = {
      {3, Type::UpgradeBag, Reason::NetworkNotReachable, "NetworkNotReachable", R::NotReachable, "NotReachable"},
      {3, Type::ShopFreeDiamond, Reason::UserCancel, "UserCancel", R::ReachableViaCarrierDataNetwork,
       "ReachableViaCarrierDataNetwork"},
      {3, Type::BonusRoom, Reason::NotReady, "NotReady", R::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
      {1, Type::DailyReward, Reason::None, "", R::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
      {2, Type::DailyReward, Reason::None, "", R::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
      {4, Type::VehicleUnlock, Reason::None, "", R::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reasonText + std::to_string(static_cast<int>(c.placement)));
    // Has to precede TrackADS, which reads the connection while building the record.
    engine::Network::SetReachabilityOverride(c.network);
    QuillfenHelper::TrackADS("rewardedVideo", c.action, static_cast<int>(c.placement), c.reason);
    const auto& r = QuillfenHelper::PendingRecords().back();
    EXPECT_EQ(r.name, "rewardedVideo");
    EXPECT_EQ(r.param, (std::vector<V>{c.action, static_cast<int>(c.placement), c.reasonText, c.connection}));
    const auto held = LastHeld();
    // The held form numbers the parameters from v1 and stores them as text, while the pending
    // record above keeps the integers: action 3 is 3 there and "3" here.
    EXPECT_EQ(held["v1"], std::to_string(c.action));
    EXPECT_EQ(held["v3"], c.reasonText);
  }
}

// No frame is stepped between a call and LastHeld, so a record that waited for the next frame
// would fail here.
TEST_F(Catalogue, LevelStartAndEndAreImmediateWithTheirParameters) {
  HoldRecords();
  QuillfenHelper::LevelStart(QuillfenHelper::LevelselectRV, "vac", "ply", "drn", "pet");
  auto start = LastHeld();
  EXPECT_EQ(start["$action"], "sceneStart");
  // The enumerator goes out as its number, first; the four names follow as v2 to v5, which puts
  // "pet" in v5.
  EXPECT_EQ(start["v1"], "3");
  EXPECT_EQ(start["v5"], "pet");
  QuillfenHelper::LevelEnd(61.5f, 0.98f, 4, 3, 2, "vac", "ply", "drn", "pet");
  auto end = LastHeld();
  EXPECT_EQ(end["$action"], "sceneEnd");
  // Floats are written in short form: 0.98f has to give "0.98", not the digits that show when it
  // is widened to double (0.98000001...).
  const std::vector<std::string> expected = {"61.5", "0.98", "4", "3", "2", "vac", "ply", "drn", "pet"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(end["v" + std::to_string(i + 1)], expected[i]) << i;
}

// Values are sorted and joined into runs of consecutive numbers, each written as its start, then
// "-" and its length if longer than one, all in upper-case hex. So 3, 1, 2, 30 gives "1-3|1E", and
// 10 to 26, seventeen values, gives "A-11" because 17 is 11 in hex.
TEST_F(Catalogue, TextureFormatRuns) {
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{4, 5, 10}, "4-2|A"}, {{}, ""}, {{1}, "1"}, {{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}, "A-11"},
      {{3, 1, 2, 30}, "1-3|1E"}};
  for (const auto& [values, text] : cases) EXPECT_EQ(QuillfenHelper::TextureFormatRuns(values), text) << text;
}

TEST_F(Catalogue, PublisherPlacementsAndErrorKinds) {
  using P = ArvoAnalyticsHelper::ArvoRVPlacment;
  // Raw numbers are cast so that the edges of each range and values such as -1 can be tried. The
  // ranges are not all contiguous: 9 and 11 are stats while 10 between them is meta.
  const std::vector<std::pair<int, P>> placements = {
      {0, P::unknown},   {1, P::power_up}, {4, P::power_up},  {5, P::revive},   {6, P::stats},
      {9, P::stats},     {10, P::meta},    {11, P::stats},    {14, P::stats},   {15, P::power_up},
      {17, P::power_up}, {18, P::boost},   {19, P::currency_multiplier},      {20, P::currency_multiplier},
      {21, P::currency}, {22, P::daily_reward}, {23, P::power_up}, {26, P::power_up}, {27, P::premium_level},
      {28, P::currency_multiplier}, {29, P::shop_unlock}, {31, P::shop_unlock}, {32, P::unknown}, {-1, P::unknown}};
  for (const auto& [value, kit] : placements)
    EXPECT_EQ(ArvoAnalyticsHelper::ToArvoRewardedVideoPlacement(static_cast<Type>(value)), kit) << value;
  EXPECT_EQ(ArvoAnalyticsHelper::PlacementName(P::power_up), "power_up");

  using E = ArvoAnalyticsHelper::AdErrorType;
  // The whole text has to match: "204" is NoFill but "204x" is Unknown. Empty text, words and
  // unlisted numbers such as "500" also end as Unknown instead of failing.
  const std::vector<std::pair<std::string, E>> errors = {
      {"-1009", E::Offline}, {"-1000", E::Offline}, {"-1001", E::Offline}, {"204", E::NoFill},
      {"-5209", E::InternalError}, {"500", E::Unknown}, {"abc", E::Unknown}, {"", E::Unknown}, {"204x", E::Unknown}};
  for (const auto& [code, kind] : errors) EXPECT_EQ(ArvoAnalyticsHelper::ToAdErrorType(code), kind) << code;
}

// Events sent before the kits are ready are dropped, not queued; the same calls count once
// IsInitEnabled is true.
TEST_F(Catalogue, PublisherEventsWaitForTheKits) {
  fake_->Answer(7050, "0");
  ArvoAnalyticsHelper::Init();
  Step(1);
  ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance();
  ASSERT_NE(arvo, nullptr);
  arvo->TrackRewardedVideoShowFail(Type::ShopFreeDiamond, ArvoAnalyticsHelper::AdErrorType::Offline);
  ArvoAnalyticsHelper::LevelStart(3);
  EXPECT_FALSE(ArvoAnalyticsHelper::IsInitEnabled());
  EXPECT_EQ(AnalyticsSink::CountOf("publisher", "rewarded_video_show_failed"), 0);
  fake_->Answer(7050, "1");
  // 61 frames at 1/60 s are just over one second, time enough for the helper to notice the changed
  // answer without a second Init.
  Step(61);
  ASSERT_TRUE(ArvoAnalyticsHelper::IsInitEnabled());
  EXPECT_EQ(AnalyticsSink::CountOf("game-analytics", "initialize"), 1);
  // The placeholder token leaves attribution off.
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "start"), 0);
  // Still zero after the start: the early LevelStart(3) was not replayed.
  EXPECT_EQ(AnalyticsSink::CountOf("publisher", "level_start"), 0);
  ArvoAnalyticsHelper::LevelStart(3);
  EXPECT_EQ(AnalyticsSink::CountOf("publisher", "level_start"), 1);
  arvo->TrackRewardedVideoShowFail(Type::ShopFreeDiamond, ArvoAnalyticsHelper::AdErrorType::Offline);
  ASSERT_EQ(AnalyticsSink::CountOf("publisher", "rewarded_video_show_failed"), 1);
  // back() is the show failure only because nothing else is tracked after it.
  const auto params = nlohmann::json::parse(AnalyticsSink::Calls().back().params);
  EXPECT_EQ(params["placement"], "currency");
  EXPECT_EQ(params["error"], "Offline");
}

// Runs through refusal during a session, a launch with refusal stored, and consent given during a
// session. The store is not cleared between launches; that is what carries the refusal over.
TEST_F(Catalogue, AttributionStopsWhenAnalyticsIsRefusedAndResumesWhenGiven) {
  auto launch = [this] {
    StartEngine(1.0 / 60.0, true);
    Boot();
    // Set before Init, as the service does not start with the placeholder token.
    AnalyticsSetting::Instance()->m_AttributionTokenAndroid = "tok-1";
    ArvoAnalyticsHelper::Init();
    Step(1);
    ASSERT_TRUE(ArvoAnalyticsHelper::IsInitEnabled());
  };
  launch();
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "start"), 1);
  ArvoAnalyticsHelper::Instance()->TrackAttributionCustomEvent("ev");
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "event"), 1);

  // A player under the data rules refuses analytics.
  GameData::SetGDPR_EUUser(1);
  GameData::SetGDPR_Analytics(false);
  GameData::InitGDPRState();
  auto attributionCalls = [] {
    int n = 0;
    for (const auto& c : AnalyticsSink::Calls()) n += c.service == "attribution";
    return n;
  };
  // Taken after InitGDPRState, so calls made by the refusal itself belong to the baseline and only
  // later ones would show.
  const int before = attributionCalls();
  ArvoAnalyticsHelper::Instance()->TrackAttributionCustomEvent("ev");
  // Five views reach the first video milestone, which otherwise sends an attribution event; this
  // covers the indirect route as well as the direct call above.
  for (int i = 0; i < 5; ++i) AFEventSetting::TrackWatchVideoTimes();
  EXPECT_EQ(attributionCalls(), before);

  // The refusal holds at the next launch: the service does not start.
  launch();
  ArvoAnalyticsHelper::Instance()->TrackAttributionCustomEvent("ev");
  // Zero, not the earlier count, because the sink's list starts afresh with the relaunch.
  EXPECT_EQ(attributionCalls(), 0);

  // Given again: the service starts and events flow.
  GameData::SetGDPR_Analytics(true);
  GameData::InitGDPRState();
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "session_parameter"), 1);
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "start"), 1);
  ArvoAnalyticsHelper::Instance()->TrackAttributionCustomEvent("ev");
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "event"), 1);
  GameData::InitGDPRState();  // confirming again starts nothing twice
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "start"), 1);
}

TEST_F(Catalogue, VideoMilestonesAreSentOnce) {
  ArvoAnalyticsHelper::Init();
  Step(1);
  // Entry i holds the number of events after view i + 1: after[3] is the fourth view with none
  // sent, after[4] the fifth with one, and after[14] the fifteenth with two.
  std::vector<std::size_t> after;
  for (int i = 1; i <= 16; ++i) {
    AFEventSetting::TrackWatchVideoTimes();
    after.push_back(CustomEvents().size());
  }
  EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"watch_rewarded_5", "watch_rewarded_15"}));
  EXPECT_EQ(after[3], 0u);
  EXPECT_EQ(after[4], 1u);
  EXPECT_EQ(after[14], 2u);
  EXPECT_EQ(after[15], 2u);
  // The counter goes on past the last milestone; the sixteenth view is counted but sends nothing.
  EXPECT_EQ(engine::Prefs::GetInt("WatchVideoTimes"), 16);
  EXPECT_EQ(AnalyticsSink::CountOf("attribution", "event"), 2);
}

TEST_F(Catalogue, LevelCompleteMilestones) {
  ArvoAnalyticsHelper::Init();
  Step(1);
  // The fifth level's milestone needs the saved index + 1 to reach 5.
  GameData::SetLevelIndex(3);
  // Index 3 + 1 is 4, so only the plain event goes out.
  AFEventSetting::TrackLevelComplete();
  EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"level_complete"}));
  GameData::SetLevelIndex(4);
  AFEventSetting::TrackLevelComplete();
  AFEventSetting::TrackLevelComplete();
  // With index 4 the first completion sends the plain event and then the milestone; the second
  // sends the plain event alone.
  EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"level_complete", "level_complete", "level_complete_5",
                                                      "level_complete"}));
}

TEST_F(Catalogue, RetentionMilestonesByDaysSinceTheFirstLogin) {
  struct Case {
    std::string firstLogin;  // the fake clock stands at 2026-01-01
    std::vector<std::string> sent;
  };
  // The day count has to match exactly: 29 December is 3 days back and sends d3_retained, 28
  // December is 4 and sends nothing. The last row also shows that a date without leading zeros is
  // read.
  const std::vector<Case> cases = {
      {"2025-12-29", {"d3_retained"}}, {"2025-12-28", {}}, {"2025-12-25", {"d7_retained"}}, {"2026-1-1", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLogin);
    StartEngine(1.0 / 60.0, true);
    // Stored values outlive StartEngine, so without this the sent marks of one case could silence
    // the next.
    engine::Prefs::DeleteAll();
    Boot();
    ArvoAnalyticsHelper::Init();
    Step(1);
    engine::Prefs::SetString("FirstLoginDate", c.firstLogin);
    AFEventSetting::TrackLogin();
    AFEventSetting::TrackLogin();  // the next launch on the same day
    EXPECT_EQ(CustomEvents(), c.sent);
  }
}

TEST_F(Catalogue, SocialSdkStartsOnTheStoreChannelsOnly) {
  for (const std::string channel : {"DESKTOP", "GOOGLE_PLAY"}) {
    SCOPED_TRACE(channel);
    StartEngine(1.0 / 60.0, true);
    Boot();
    // Replaces Boot's "DESKTOP" answer, and so has to come after Boot and before Init.
    fake_->Answer(126, channel);
    SocialEventHelper::Init();
    Step(2);
    const bool store = channel == "GOOGLE_PLAY";
    EXPECT_EQ(SocialEventHelper::Instance()->IsArvoVersion, store);
    EXPECT_EQ(AnalyticsSink::CountOf("social", "initialize"), store ? 1 : 0);
    SocialEventHelper::TrackEvent("shared", {{"level", "3"}});
    EXPECT_EQ(AnalyticsSink::CountOf("social", "shared"), store ? 1 : 0);
    if (store) {
      // The caller passed only "level"; TrackEvent adds the configuration version itself.
      EXPECT_EQ(nlohmann::json::parse(AnalyticsSink::Calls().back().params)["confversion"],
                QuillfenHelper::GetConfVersion());
    }
    engine().SetApplicationFocus(false);
    Step(1);
    // Nothing clears the sink within a case, so the two activations are the total since launch,
    // read after the focus change and one more frame.
    EXPECT_EQ(AnalyticsSink::CountOf("social", "activate_app"), store ? 2 : 0);
  }
}

}  // namespace
