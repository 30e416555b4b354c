// The tracking client against a loopback service: batches every 2 s of idle frames, records that
// wait while a batch is in flight, the flush at focus loss, one resend after a 5xx answer and
// none after other failures, the start-up hold until the ad SDK is ready, the session index and
// the resume notices, and the offline queue across a restart.
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/CryptUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "services/QFBrokenNetworkLog.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"

namespace {

class QuillfenSend : public nztest::TrackingFixture {
 protected:
  // The client started, its start-up records sent and answered.
  void Start() {
    QuillfenHelper::Init("4721", "9c3e5a1f07b2d648");
    QuillfenHelper::TriggerAppStartEvent();
    Step(150);  // the start-up flush comes 1 s after the SDK is ready
    Settle();
    service_.Clear();
  }
  static std::vector<std::string> Actions(const std::vector<Posted>& posted) {
    std::vector<std::string> out;
    for (auto& p : posted) out.push_back(p.record.value("$action", ""));
    return out;
  }
  static QuillfenHelper& Client() { return *QuillfenHelper::Instance(); }
};

TEST_F(QuillfenSend, RecordsOfTwoSecondsGoOutInOneSignedBatch) {
  Start();
  QuillfenHelper::Track("a", {1});
  Step(20);
  QuillfenHelper::Track("b", {2});
  QuillfenHelper::Track("c", {3});
  Step(100);  // 120 frames: just short of 2 s of idle time
  EXPECT_EQ(service_.count(), 0u);
  ASSERT_TRUE(StepUntilRequests(1, 10));
  Settle();
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/v1/track/4721");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  const std::string sign = engine::Strings::ToLower(CryptUtils::Md5(requests[0].body + "9c3e5a1f07b2d648"));
  EXPECT_EQ(requests[0].Header("sign"), sign);
  EXPECT_EQ(requests[0].body.find("9c3e5a1f07b2d648"), std::string::npos);
  EXPECT_EQ(Actions(PostedRecords()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(Client().IsSending);
  EXPECT_TRUE(QuillfenHelper::SEND_JSON().empty());
}

TEST_F(QuillfenSend, RecordTrackedWhileABatchIsInFlightGoesInTheNextBatch) {
  Start();
  service_.Open(false);
  QuillfenHelper::Track("first", {});
  ASSERT_TRUE(StepUntilRequests(1, 200));
  EXPECT_TRUE(Client().IsSending);
  QuillfenHelper::Track("second", {});
  // The batch in flight stays open until its request ends; the new record waits beside it.
  EXPECT_EQ(QuillfenHelper::SEND_JSON().find("\"second\""), std::string::npos);
  EXPECT_NE(QuillfenHelper::WAIT_JSON().find("\"second\""), std::string::npos);
  Step(200);  // no second request while the first is unanswered
  EXPECT_EQ(service_.count(), 1u);
  service_.Open(true);
  Settle();
  EXPECT_FALSE(Client().IsSending);
  EXPECT_NE(QuillfenHelper::SEND_JSON().find("\"second\""), std::string::npos);
  ASSERT_TRUE(StepUntilRequests(2, 200));
  Settle();
  const auto posted = PostedRecords();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(Actions(posted), (std::vector<std::string>{"first", "second"}));
  EXPECT_NE(posted[0].post, posted[1].post);
}

TEST_F(QuillfenSend, FocusLossFlushesTheBatchThenReportsTheSession) {
  Start();
  Step(120);  // the session is 4.5 s old
  QuillfenHelper::Track("open", {});
  engine().SetApplicationFocus(false);
  Step(1);
  Settle();
  const auto posted = PostedRecords();
  ASSERT_EQ(posted.size(), 3u);
  // Created in this order: the batch, then "background", then "$session".
  std::map<std::string, nlohmann::json> byAction;
  for (auto& p : posted) byAction[p.record["$action"]] = p.record;
  ASSERT_EQ(byAction.size(), 3u);
  EXPECT_LT(byAction["open"]["$seq"], byAction["background"]["$seq"]);
  EXPECT_LT(byAction["background"]["$seq"], byAction["$session"]["$seq"]);
  // The session's whole seconds, and the same length with its fraction.
  const double length = std::stod(byAction["background"]["v1"].get<std::string>());
  EXPECT_GE(length, 4.5);
  EXPECT_NE(std::floor(length), length);
  EXPECT_EQ(byAction["$session"]["v1"], std::to_string(static_cast<int>(std::floor(length))));
  EXPECT_EQ(byAction["$session"]["v2"], std::to_string(engine::Prefs::GetInt("SessionIndex")));
}

TEST_F(QuillfenSend, FailedBatchIsResentOnceAfterAServerErrorOnly) {
  struct Case {
    std::string name;
    std::vector<int> statuses;
    std::string body;
    std::size_t posts;
  };
  const std::vector<Case> cases = {
      {"503 then 503: one resend, then dropped", {503}, "", 2},
      {"503 then 200: one resend", {503, 200}, "", 2},
      {"404: dropped at once", {404}, "", 1},
      {"200 with a body: dropped", {200}, "bad sign", 1},
      {"200 empty: done", {200}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartEngine(1.0 / 60.0, true);
    Boot();
    Start();
    service_.Script(c.statuses, c.body);
    QuillfenHelper::Track("batch", {});
    // With one repeating answer an immediate record meets the same rule.
    const bool immediateToo = c.statuses.size() == 1;
    if (immediateToo) QuillfenHelper::TrackJust("now", {});
    Step(150);
    Settle();
    Step(300);  // nothing more comes
    Settle();
    const auto requests = service_.requests();
    std::size_t batches = 0;
    for (auto& p : PostedRecords()) batches += p.record["$action"] == "batch";
    EXPECT_EQ(batches, c.posts);
    // A resend is the same envelope with the same signature.
    std::vector<std::string> bodies;
    for (auto& r : requests)
      if (r.body.find("\"batch\"") != std::string::npos) bodies.push_back(r.body + r.Header("sign"));
    if (bodies.size() == 2) {
      EXPECT_EQ(bodies[0], bodies[1]);
    }
    std::size_t immediate = 0;
    for (auto& p : PostedRecords()) immediate += p.record["$action"] == "now";
    EXPECT_EQ(immediate, immediateToo ? c.posts : 0u);
    EXPECT_FALSE(Client().IsSending);
    EXPECT_TRUE(QFBrokenNetworkLog::jsonList().empty());
    service_.Script({200});
  }
}

TEST_F(QuillfenSend, RecordsBeforeTheSdkIsReadyGoOutOneByOneWithTheCurrentVersion) {
  StartEngine(1.0 / 60.0, true);
  Boot(/*sdkReady=*/false);
  GameData::SetUserABTest(false);
  QuillfenHelper::Init("4721", "k");
  QuillfenHelper::Track("early1", {});
  QuillfenHelper::Track("early2", {});
  Step(120);
  Settle();
  EXPECT_TRUE(PostedOf("early1").empty());
  // The test group is known by the time the SDK answers.
  GameData::SetUserABTest(true);
  GameData::SetVersion_ABTest("1092");
  fake_->Answer(7050, "1");
  Step(150);
  Settle();
  const auto one = PostedOf("early1");
  const auto two = PostedOf("early2");
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_NE(one[0].post, two[0].post);
  EXPECT_LT(one[0].record["$seq"], two[0].record["$seq"]);
  EXPECT_EQ(one[0].record["$conf_version"], "1092");
  EXPECT_EQ(two[0].record["$conf_version"], "1092");
  EXPECT_EQ(PostedOf("$install").size(), 1u);
}

TEST_F(QuillfenSend, SessionIndexGrowsAfterBreaksLongerThanAMinute) {
  Start();
  const int start = engine::Prefs::GetInt("SessionIndex");
  struct Case {
    double breakSeconds;
    int growth;
  };
  for (const Case& c : {Case{30, 0}, Case{61, 1}, Case{5, 0}, Case{3600, 1}}) {
    SCOPED_TRACE(c.breakSeconds);
    const int before = engine::Prefs::GetInt("SessionIndex");
    engine().SetApplicationFocus(false);
    Step(1);
    clock().Advance(c.breakSeconds);
    engine().SetApplicationFocus(true);
    Step(1);
    EXPECT_EQ(engine::Prefs::GetInt("SessionIndex"), before + c.growth);
  }
  EXPECT_EQ(engine::Prefs::GetInt("SessionIndex"), start + 2);
}

TEST_F(QuillfenSend, StartUpTriggerAndTheFirstFocusNoticeStartOneSession) {
  auto logins = [] {
    int n = 0;
    for (auto& r : QuillfenHelper::PendingRecords()) n += r.name == "$login";
    return n;
  };
  for (double gap : {0.5, 3.0}) {
    SCOPED_TRACE(gap);
    StartEngine(1.0 / 60.0, true);
    Boot();
    QuillfenHelper::Init("4721", "k");
    QuillfenHelper::TriggerAppStartEvent();
    Step(static_cast<int>(gap * 60));
    engine().SetApplicationFocus(true);
    Step(1);
    EXPECT_EQ(logins(), gap < 2 ? 1 : 2);
    // Later notices always count.
    engine().SetApplicationFocus(true);
    Step(1);
    EXPECT_EQ(logins(), gap < 2 ? 2 : 3);
  }
}

TEST_F(QuillfenSend, ShortSessionReportsBackgroundButNoSession) {
  Start();
  engine().SetApplicationFocus(false);
  Step(1);
  engine().SetApplicationFocus(true);
  Step(1);
  Settle();
  service_.Clear();
  Step(20);  // 0.35 s
  engine().SetApplicationFocus(false);
  Step(1);
  Settle();
  EXPECT_EQ(PostedOf("background").size(), 1u);
  EXPECT_TRUE(PostedOf("$session").empty());
}

TEST_F(QuillfenSend, OfflineRecordsSurviveARestartAndGoOutOnePostEach) {
  Start();
  SetOnline(false);
  QuillfenHelper::Track("off1", {1});
  QuillfenHelper::TrackJust("off2", {2});
  const auto& queue = QFBrokenNetworkLog::jsonList();
  ASSERT_EQ(queue.size(), 2u);
  const auto stored = nlohmann::json::parse(engine::Prefs::GetString("QFJsonName"), nullptr, false);
  EXPECT_EQ(stored, nlohmann::json(std::vector<std::string>(queue.begin(), queue.end())));
  Step(120);
  Settle();
  EXPECT_EQ(service_.count(), 0u);

  // The next launch, still offline at first, finding the queue in its older stored form; a damaged
  // piece list keeps its non-empty pieces.
  const std::string older = "++++++" + queue[0] + "+++" + queue[1] + "+++";
  StartEngine(1.0 / 60.0, true);
  engine::Prefs::SetString("QFJsonName", older);
  Boot();
  SetOnline(false);
  QuillfenHelper::Init("4721", "k");
  ASSERT_EQ(QFBrokenNetworkLog::jsonList().size(), 2u);
  EXPECT_NE(QFBrokenNetworkLog::jsonList()[0].find("\"off1\""), std::string::npos);
  Step(30);
  EXPECT_EQ(QFBrokenNetworkLog::jsonList().size(), 2u);
  SetOnline(true);
  Step(1);  // five a frame: both leave the queue at once
  EXPECT_TRUE(QFBrokenNetworkLog::jsonList().empty());
  EXPECT_EQ(engine::Prefs::GetString("QFJsonName"), "");
  Settle();
  const auto one = PostedOf("off1");
  const auto two = PostedOf("off2");
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_NE(one[0].post, two[0].post);
}

TEST_F(QuillfenSend, QueuedTextsSurviveARestartWhateverTheyHold) {
  Start();
  SetOnline(false);
  const std::vector<std::string> texts = {"a+++b", "+++", "quote \" and \\", "[not, a, list]", "line\nbreak"};
  for (const std::string& t : texts) QuillfenHelper::TrackJust("odd", {t});
  ASSERT_EQ(QFBrokenNetworkLog::jsonList().size(), texts.size());
  const std::deque<std::string> before = QFBrokenNetworkLog::jsonList();

  StartEngine(1.0 / 60.0, true);
  Boot();
  SetOnline(false);
  QuillfenHelper::Init("4721", "k");
  EXPECT_EQ(QFBrokenNetworkLog::jsonList(), before);
  SetOnline(true);
  Step(2);
  Settle();
  std::vector<std::string> sent;
  for (auto& p : PostedOf("odd")) sent.push_back(p.record["v1"]);
  // One POST each, in flight together: compare as sets.
  std::vector<std::string> expected = texts;
  std::sort(sent.begin(), sent.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sent, expected);
}

TEST(QuillfenQueue, StoredFormsReadBack) {
  struct Case {
    const char* name;
    std::string stored;
    std::deque<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"the older form", "{\"a\":1}+++{\"b\":2}+++", {"{\"a\":1}", "{\"b\":2}"}},
      {"the older form, damaged", "++++++x++++++y", {"x", "y"}},
      {"a list", R"(["{\"a\":\"+++\"}","x"])", {"{\"a\":\"+++\"}", "x"}},
      {"a list with an empty entry", R"(["", "x"])", {"x"}},
      {"not a list of texts: the older form", "[1,2]+++z+++", {"[1,2]", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QFBrokenNetworkLog::ParseStoredText(c.stored), c.entries);
    EXPECT_EQ(QFBrokenNetworkLog::ParseStoredText(QFBrokenNetworkLog::StoredText(c.entries)), c.entries);
  }
}

TEST_F(QuillfenSend, WhatIsNotSentAtExitWaitsInTheOfflineQueue) {
  struct Case {
    const char* name;
    bool pauseFirst;  // the platform's pause before quitting
    bool answered;    // the server answers before the quit
  };
  for (const Case& c : {Case{"quit with an open batch", false, true}, Case{"pause, then quit", true, true},
                        Case{"quit while the server has not answered", false, false}}) {
    SCOPED_TRACE(c.name);
    StartEngine(1.0 / 60.0, true);
    engine::Prefs::DeleteAll();
    Boot();
    Start();
    service_.Open(c.answered);
    if (!c.answered) {
      QuillfenHelper::Track("inFlight", {});
      ASSERT_TRUE(StepUntilRequests(1, 200));
      QuillfenHelper::TrackJust("alsoInFlight", {});
    }
    QuillfenHelper::Track("open", {});
    if (c.pauseFirst) {
      // Paused, the batch does not wait for its timer: it is handed to the offline queue, which
      // sends it while frames still run.
      engine().SetApplicationPause(true);
      Step(1);
      EXPECT_TRUE(QuillfenHelper::SEND_JSON().empty());
      Settle();
      EXPECT_EQ(PostedOf("open").size(), 1u);
    }
    StartEngine(1.0 / 60.0, true);  // quit, then the next launch
    service_.Open(true);
    Boot();
    QuillfenHelper::Init("4721", "k");
    std::string queued;
    for (const auto& e : QFBrokenNetworkLog::jsonList()) queued += e;
    EXPECT_EQ(queued.find("\"open\"") != std::string::npos, !c.pauseFirst);
    EXPECT_EQ(queued.find("\"inFlight\"") != std::string::npos, !c.answered);
    EXPECT_EQ(queued.find("\"alsoInFlight\"") != std::string::npos, !c.answered);
    Step(2);
    Settle();
    EXPECT_EQ(PostedOf("open").size(), 1u);
    EXPECT_TRUE(QFBrokenNetworkLog::jsonList().empty());
  }
}

TEST_F(QuillfenSend, AServerThatHangsHoldsTheBatchesNoLongerThanTheTimeOut) {
  // 102 events over 300 s of play, every answer held back.
  StartEngine(0.1, true);
  Boot();
  engine::WebRequestSystem::Get().SetPollWaitMilliseconds(0);
  Start();
  service_.Open(false);
  std::vector<double> trackedAt;
  for (int i = 0; i < 102; ++i) {
    trackedAt.push_back(engine::Time::realtimeSinceStartupAsDouble());
    QuillfenHelper::Track("e", {i});
    Step(29);
  }
  // Each batch waits at most the time-out, then the next one goes: nothing tracked more than a
  // time-out and two batch gaps before the end is still unsent.
  const double end = engine::Time::realtimeSinceStartupAsDouble();
  const double latest = end - (QuillfenHelper::TIME_OUT + 2 * QuillfenHelper::SEND_GAP_TIME + 1);
  std::vector<std::string> due;
  for (int i = 0; i < 102; ++i)
    if (trackedAt[i] <= latest) due.push_back(std::to_string(i));
  EXPECT_GT(due.size(), 80u);
  std::set<std::string> posted;
  auto missing = [&] {
    posted.clear();
    for (auto& p : PostedOf("e")) posted.insert(p.record["v1"].get<std::string>());
    return std::count_if(due.begin(), due.end(), [&](const std::string& v) { return !posted.count(v); });
  };
  // The server takes the posts on its own threads: give it a moment of frames to catch up.
  engine::WebRequestSystem::Get().SetPollWaitMilliseconds(5);
  for (int i = 0; i < 100 && missing() > 0; ++i) Step(1);
  for (const std::string& v : due) EXPECT_TRUE(posted.count(v)) << "event " << v;
}

TEST_F(QuillfenSend, ATimedOutRequestIsResentOnceThenDropped) {
  StartEngine(0.1, true);
  Boot();
  Start();
  service_.Open(false);
  QuillfenHelper::TrackJust("now", {});
  int frames = 0;
  for (; frames < 100 && service_.count() < 1; ++frames) Step(1);
  ASSERT_EQ(service_.count(), 1u);
  // Just short of the time-out: still waiting. (Long stretches run without the network wait.)
  auto& requestsSystem = engine::WebRequestSystem::Get();
  requestsSystem.SetPollWaitMilliseconds(0);
  Step(QuillfenHelper::TIME_OUT * 10 - 5 - frames);
  EXPECT_EQ(service_.count(), 1u);
  requestsSystem.SetPollWaitMilliseconds(5);
  ASSERT_TRUE(StepUntilRequests(2, 200));
  const auto requests = service_.requests();
  EXPECT_EQ(requests[0].body + requests[0].Header("sign"), requests[1].body + requests[1].Header("sign"));
  requestsSystem.SetPollWaitMilliseconds(0);
  Step(QuillfenHelper::TIME_OUT * 10 + 20);  // the resend times out too: no third attempt
  requestsSystem.SetPollWaitMilliseconds(5);
  Step(10);
  EXPECT_EQ(service_.count(), 2u);
  EXPECT_EQ(engine::WebRequestSystem::Get().inFlight(), 0);
  EXPECT_TRUE(QFBrokenNetworkLog::jsonList().empty());
}

TEST_F(QuillfenSend, BatchThatFindsNoNetworkIsQueuedAndBatchingGoesOn) {
  Start();
  QuillfenHelper::Track("a", {});
  Step(60);
  SetOnline(false);
  Step(90);  // the flush finds no network: the batch goes to the queue
  ASSERT_EQ(QFBrokenNetworkLog::jsonList().size(), 1u);
  EXPECT_FALSE(Client().IsSending);
  SetOnline(true);
  QuillfenHelper::Track("b", {});
  Step(150);
  Settle();
  EXPECT_EQ(PostedOf("a").size(), 1u);
  EXPECT_EQ(PostedOf("b").size(), 1u);
}

TEST_F(QuillfenSend, LastSecondOfTheDayEndsTheSessionAndMidnightStartsANewOne) {
  clock().SetUtcUnixMillis(1767311998200);  // 2026-01-01 23:59:58.2 local (UTC)
  QuillfenHelper::Init("4721", "k");
  QuillfenHelper::TriggerAppStartEvent();
  const int index = engine::Prefs::GetInt("SessionIndex");
  auto count = [](const std::string& name) {
    int n = 0;
    for (auto& r : QuillfenHelper::PendingRecords()) n += r.name == name;
    return n;
  };
  Step(61);  // the tick at 23:59:59
  EXPECT_EQ(count("background"), 1);
  ASSERT_EQ(count("$session"), 1);
  EXPECT_EQ(QuillfenHelper::PendingRecords().back().param,
            (std::vector<QuillfenHelper::Value>{std::int64_t{1}, index}));
  EXPECT_EQ(count("$login"), 1);
  Step(60);  // the tick at 00:00:00
  EXPECT_EQ(count("$login"), 2);
  EXPECT_EQ(engine::Prefs::GetInt("SessionIndex"), index + 1);
  Step(60);
  EXPECT_EQ(count("$login"), 2);
  EXPECT_EQ(count("$session"), 1);
}

TEST(QuillfenQueue, KeepsTheNewestThreeThousand) {
  nztest::TempDir dir;
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  engine::Engine e(cfg);
  for (int i = 0; i < 3001; ++i) QFBrokenNetworkLog::AddNewLog(std::to_string(i));
  const auto& queue = QFBrokenNetworkLog::jsonList();
  ASSERT_EQ(queue.size(), 3000u);
  EXPECT_EQ(queue.front(), "1");
  EXPECT_EQ(queue.back(), "3000");
}

TEST_F(QuillfenSend, InstallPingIsSignedAndSentOnTheFirstLaunchOnly) {
  QuillfenHelper::Init("4721", "k");
  Step(10);
  Settle();
  std::vector<nztest::LoopbackService::Request> pings;
  for (auto& r : service_.requests())
    if (r.method == "GET") pings.push_back(r);
  ASSERT_EQ(pings.size(), 1u);
  const std::string q = QuillfenHelper::DomesticActiveQuery();
  EXPECT_EQ(pings[0].target, "/installs.do/wrenna/" + q);
  const std::string sign = engine::Strings::ToLower(CryptUtils::Md5(q + "k"));
  EXPECT_EQ(pings[0].Header("sign"), sign);
  EXPECT_EQ(PostedOf("$install").size(), 1u);

  StartEngine(1.0 / 60.0, true);
  Boot();
  service_.Clear();
  QuillfenHelper::Init("4721", "k");
  Step(10);
  Settle();
  for (auto& r : service_.requests()) EXPECT_NE(r.method, "GET");
  EXPECT_TRUE(PostedOf("$install").empty());
}

}  // namespace
