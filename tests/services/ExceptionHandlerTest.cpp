// The error-log upload: the record's JSON form and time-zone text, the configuration version, and
// which log entries become one signed request each (also from a worker thread), never retried.
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/CryptUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "services/AbTest.h"
#include "services/AppInfo.h"
#include "services/ExceptionHandler.h"
#include "services/ExceptionHandlerData.h"
#include "services/ExceptionHandlerSetting.h"

namespace {

// Sends the handler's reports to the local service of the tracking fixture, where a test can read
// back what arrived.
class ErrorLog : public nztest::TrackingFixture {
 protected:
  // The base goes first because the host comes from its service. The letter-group switch is shared
  // state that the record test leaves on, so it is set back to off for each test.
  void SetUp() override {
    TrackingFixture::SetUp();
    ExceptionHandlerSetting::Instance()->m_Host = service_.host();
    AbTest::IsOpenABTest() = false;
  }
  // The scene object owns the component. Tests run one frame after this before they log.
  ExceptionHandler* Attach() { return engine::SceneObject::Create("App")->AddComponent<ExceptionHandler>(); }
  // Parses the bodies sent to the log path and passes over other paths. Parsing does not throw: a
  // malformed body becomes a discarded value, which then fails the comparison in the test.
  std::vector<nlohmann::json> Reports() const {
    std::vector<nlohmann::json> out;
    for (auto& r : service_.requests())
      if (r.path == "/v2/app_log") out.push_back(nlohmann::json::parse(r.body, nullptr, false));
    return out;
  }
};

TEST_F(ErrorLog, TimeZoneTextOfTheService) {
  // The padding is a fixed run of spaces, not a fixed total width: 22 after a zero or positive
  // offset and 21 after a negative one. An offset with odd minutes also gains a seconds part, so
  // 330 minutes reads +05:30:00.
  const std::vector<std::pair<int, std::string>> cases = {
      {480, "GMT+08:00" + std::string(22, ' ')},
      {-300, "GMT-05:00" + std::string(21, ' ')},
      {330, "GMT+05:30:00" + std::string(22, ' ')},
      {0, "GMT+00:00" + std::string(22, ' ')},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(ExceptionHandlerData::TimeZoneText(minutes), text) << minutes;
}

TEST_F(ErrorLog, CompactVersionPadsToFourCharacters) {
  // The dots are dropped and zeros added on the right up to four characters: "1.0.9" becomes "109"
  // and then "1090", while "1.0.10" already has four.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.0.9", "1090"}, {"1.2", "1200"}, {"1.0.10", "1010"}, {"2", "2000"}};
  for (const auto& [version, text] : cases) EXPECT_EQ(AppInfo::CompactVersion(version), text) << version;
}

TEST_F(ErrorLog, RecordIsTwentyTextsInOrder) {
  // Eight hours ahead, so the expected local time of 08:00:00 corresponds to midnight UTC on the
  // fixture's clock.
  clock().SetUtcOffsetMinutes(480);
  // The number ends up in v1, the message in v2 and the stack text in logContent.
  const std::string json = ExceptionHandlerData::Packages(4, "bad \"value\"", "at Foo()\n").ToJson();
  // Compared as text and not as parsed JSON, because member order and escaping are part of the
  // format. In these raw strings \n and \" are two characters each, exactly as they stand in the
  // JSON.
  const std::string expected =
      R"({"udid":"dev-1","appId":"com.brisel.nozzle","deviceType":"Android","channel":"DESKTOP","version":"1.0.9",)"
      R"("confVersion":"1090","logType":"crash","logContent":"at Foo()\n","deviceModel":")" +
      AppInfo::DeviceModel() + R"(","osVersion":")" + AppInfo::OperatingSystem() +
      R"(","localTime":"2026-01-01 08:00:00","localTimeZone":"GMT+08:00                      ",)"
      R"("v1":"4","v2":"bad \"value\"","v3":"","v4":"","v5":"","v6":"","v7":"","v8":""})";
  EXPECT_EQ(json, expected);
  // With the letter-group test on, its version is reported instead.
  AbTest::IsOpenABTest() = true;
  AbTest::confVersion() = "1091b";
  EXPECT_EQ(ExceptionHandlerData::Packages(0, "m", "s").confVersion, "1091b");
}

TEST_F(ErrorLog, ErrorsAssertionsAndExceptionsAreReportedOnceEach) {
  Attach();
  Step(1);
  engine::Log::Warning("only a warning");
  engine::Log::Info("only a line");
  // Several frames and a settle come before the zero check, so that a request sent by mistake
  // would have time to arrive.
  Step(3);
  Settle();
  EXPECT_EQ(service_.count(), 0u);

  engine::Log::Exception("boom");
  Step(1);
  ASSERT_TRUE(StepUntilRequests(1));
  Settle();
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/v2/app_log");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  // The signature is the lower-case MD5 of the exact body bytes followed by the application id, so
  // any change in how the body is written changes it as well.
  const std::string sign = engine::Strings::ToLower(CryptUtils::Md5(requests[0].body + "com.brisel.nozzle"));
  EXPECT_EQ(requests[0].Header("sign"), sign);
  auto report = Reports().at(0);
  EXPECT_EQ(report["v1"], "4");
  EXPECT_EQ(report["v2"], "boom");
  EXPECT_EQ(report["logType"], "crash");

  // Two in one frame: two independent requests, each signed over its own bytes.
  engine::Log::Error("first");
  engine::Log::Assert("second");
  Step(1);
  Settle();
  const auto all = service_.requests();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[1].Header("sign"), all[2].Header("sign"));
  // Independent requests may arrive in either order, so the reports are compared without order. A
  // multiset still shows a duplicate, which a set would hide.
  std::multiset<std::string> kinds;
  for (auto& r : Reports()) kinds.insert(r["v1"].get<std::string>() + r["v2"].get<std::string>());
  // Each text is v1 followed by v2: an exception reports 4, an error 0 and an assertion 1.
  EXPECT_EQ(kinds, (std::multiset<std::string>{"4boom", "0first", "1second"}));
}

TEST_F(ErrorLog, ErrorFromAWorkerThreadIsPostedFromTheFrameLoop) {
  Attach();
  Step(1);
  std::thread worker([] { engine::Log::Error("from a worker"); });
  // After the join the entry has certainly been logged, so the zero count below means it is
  // waiting for a frame.
  worker.join();
  EXPECT_EQ(service_.count(), 0u);
  Step(1);
  Settle();
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["v2"], "from a worker");
}

TEST_F(ErrorLog, NothingWhileOfflineAndNoRetryAfterAFailure) {
  Attach();
  Step(1);
  SetOnline(false);
  engine::Log::Error("offline");
  // These frames pass while offline and use the entry up. Going online again must not bring it
  // back.
  Step(2);
  SetOnline(true);
  Step(2);
  Settle();
  EXPECT_EQ(service_.count(), 0u);

  // A single scripted status stays in force, so a second attempt would be refused too and would
  // raise the count to two.
  service_.Script({500});
  engine::Log::Error("refused");
  Step(1);
  Settle();
  // Gives a delayed retry 120 frames in which to show itself.
  Step(120);
  Settle();
  EXPECT_EQ(service_.count(), 1u);
}

TEST_F(ErrorLog, DestroyedHandlerStopsListening) {
  ExceptionHandler* handler = Attach();
  Step(1);
  // The frame after this carries out the destruction, so the entry is logged when the handler is
  // already gone.
  engine::Destroy(&handler->gameObject());
  Step(1);
  engine::Log::Error("after");
  Step(2);
  Settle();
  EXPECT_EQ(service_.count(), 0u);
}

}  // namespace
