#pragma once
// A headless engine with data folder, a scripted native plugin and a loopback server that stands
// in for the tracking and error-log services: it keeps every request and answers with scripted
// statuses.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/Network.h"
#include "engine/net/WebRequestSystem.h"
#include "services/QuillfenHelper.h"
#include "services/QuillfenSetting.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "support/LoopbackServer.h"

namespace nztest {

// The services on the loopback server: every request kept, answers with scripted statuses, and a
// gate that can hold every answer.
class LoopbackService : public LoopbackServer {
 public:
  LoopbackService() {
    LoopbackServer::Open("answers");
    Route("*", ".*", [this](const Request&) {
      std::lock_guard<std::mutex> lock(mutex_);
      Reply r = Reply::Of(answer_, statuses_.empty() ? 200 : statuses_.front());
      if (statuses_.size() > 1) statuses_.erase(statuses_.begin());
      r.contentType = "text/plain";
      r.gate = "answers";
      return r;
    });
  }
  std::string host() const { return Base(); }
  // Statuses of the next answers in turn; the last one repeats.
  void Script(std::vector<int> statuses, std::string body = "") {
    std::lock_guard<std::mutex> lock(mutex_);
    statuses_ = std::move(statuses);
    answer_ = std::move(body);
  }
  // A closed gate holds every answer until it opens.
  void Open(bool open) { LoopbackServer::Open("answers", open); }
  std::vector<Request> requests() const { return Requests(); }
  std::size_t count() const { return Count(); }

 private:
  std::mutex mutex_;
  std::vector<int> statuses_;
  std::string answer_;
};

class TrackingFixture : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    Boot();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Network::SetReachabilityOverride(std::nullopt);
  }
  // After (re)starting the engine: the plugin's answers, a reachable network and the hosts.
  void Boot(bool sdkReady = true) {
    fake_ = FakeNativePlugin::Install();
    fake_->Answer(105, "dev-1");
    fake_->Answer(106, "Android OS 10 / API-29");
    fake_->Answer(107, "Pixel 4");
    fake_->Answer(126, "DESKTOP");
    fake_->Answer(7050, sdkReady ? "1" : "0");
    SetOnline(true);
    engine::WebRequestSystem::Get().SetPollWaitMilliseconds(5);
    QuillfenSetting* setting = QuillfenSetting::Instance();
    setting->m_Host = service_.host();
    setting->m_InstallHost = service_.host();
  }
  static void SetOnline(bool online) {
    engine::Network::SetReachabilityOverride(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : engine::NetworkReachability::NotReachable);
  }
  // Steps frames until the service holds `n` requests (bounded), then one more frame.
  bool StepUntilRequests(std::size_t n, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (service_.count() >= n) return true;
      Step(1);
    }
    return service_.count() >= n;
  }
  // Steps frames until no request of the frame loop is in flight (bounded).
  void Settle(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && engine::WebRequestSystem::Get().inFlight() > 0; ++i) Step(1);
  }
  // The records of every event POST so far, in arrival order, with the POST's index.
  struct Posted {
    std::size_t post;
    nlohmann::json record;
  };
  std::vector<Posted> PostedRecords() const {
    std::vector<Posted> out;
    const auto requests = service_.requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (requests[i].method != "POST" || requests[i].path.rfind("/v1/track/", 0) != 0) continue;
      const auto envelope = nlohmann::json::parse(requests[i].body, nullptr, false);
      if (envelope.is_discarded()) continue;
      for (const auto& r : envelope["$events"]) out.push_back({i, r});
    }
    return out;
  }
  std::vector<Posted> PostedOf(const std::string& action) const {
    std::vector<Posted> out;
    for (auto& p : PostedRecords())
      if (p.record.value("$action", "") == action) out.push_back(p);
    return out;
  }

  LoopbackService service_;
  std::shared_ptr<FakeNativePlugin> fake_;
};

}  // namespace nztest
