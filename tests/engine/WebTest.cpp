// Web requests against servers on loopback: headers and bodies both ways, several in flight on
// the frame loop, awaiting from a routine, time-outs, server errors, dropped connections, ranges,
// file addresses, blocking use from a worker thread, and TLS verification. (The test build takes
// cpp-httplib's OpenSSL support from its package configuration.)
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestSystem.h"
#include "support/EngineFixture.h"
#include "support/SelfSigned.h"

using namespace engine;

namespace {

// Runs a server on 127.0.0.1 on a free port until destroyed.
template <class S>
class Serving {
 public:
  explicit Serving(std::unique_ptr<S> server) : server_(std::move(server)) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it (bounded).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~Serving() {
    server_->stop();
    thread_.join();
  }
  S& server() { return *server_; }
  int port() const { return port_; }

 private:
  std::unique_ptr<S> server_;
  int port_ = 0;
  std::thread thread_;
};

class Web : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    nztest::EngineFixture::SetUp();
    WebRequestSystem::Get().SetPollWaitMilliseconds(5);
    auto s = std::make_unique<httplib::Server>();
    s->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Echo", req.get_header_value("X-Token"));
      res.set_content("got:" + req.get_header_value("X-Token"), "text/plain");
    });
    s->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, req.get_header_value("Content-Type").c_str());
    });
    s->Get("/data", [](const httplib::Request&, httplib::Response& res) { res.set_content("abcdefghij", "text/plain"); });
    s->Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    s->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("busy", "text/plain");
    });
    s->Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // ten bytes of a hundred, then the connection goes
        sink.write("0123456789", 10);
        return true;
      });
    });
    s->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(slowMutex_);
      slowCv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    http_ = std::make_unique<Serving<httplib::Server>>(std::move(s));
  }
  void TearDown() override {
    {
      std::lock_guard<std::mutex> lock(slowMutex_);
      released_ = true;
    }
    slowCv_.notify_all();
    nztest::EngineFixture::TearDown();
    http_.reset();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http_->port()) + path; }
  // Steps frames until every operation is done (bounded).
  void StepUntilDone(const std::vector<std::shared_ptr<WebRequestOperation>>& ops) {
    for (int i = 0; i < 4000; ++i) {
      bool all = true;
      for (auto& op : ops) all = all && op->isDone();
      if (all) return;
      Step();
    }
    FAIL() << "requests did not finish";
  }

  std::unique_ptr<Serving<httplib::Server>> http_;
  std::mutex slowMutex_;
  std::condition_variable slowCv_;
  bool released_ = false;
};

class Client : public Behaviour {
  NZ_COMPONENT(Client, Behaviour)
};
NZ_DEFINE_COMPONENT(Client) {}

Routine Fetch(std::string url, std::string& out, int& frame) {
  auto op = WebRequest::Get(url)->Send();
  co_await op;
  out = op->request().body().value_or("<absent>");
  frame = Time::frameCount();
}

}  // namespace

TEST_F(Web, SeveralRequestsInFlightCompleteOnTheMainThreadWithHeadersAndBodies) {
  auto get = WebRequest::Get(Url("/echo"));
  get->SetRequestHeader("X-Token", "abc 123");
  auto post = WebRequest::Post(Url("/echo"), std::string("{\"a\":1}\0tail", 12), "application/json");
  auto empty = WebRequest::Get(Url("/empty"));
  const auto mainThread = std::this_thread::get_id();
  int callbacks = 0;
  get->OnComplete([&](WebRequest& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(r.isDone());
    ++callbacks;
  });
  auto ops = std::vector{get->Send(), post->Send(), empty->Send()};
  EXPECT_EQ(WebRequestSystem::Get().inFlight(), 3);
  EXPECT_FALSE(get->isDone());
  StepUntilDone(ops);
  EXPECT_EQ(callbacks, 1);

  EXPECT_EQ(get->result(), WebRequestResult::Success);
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->body(), std::optional<std::string>("got:abc 123"));
  EXPECT_EQ(get->GetResponseHeader("x-echo"), "abc 123");
  EXPECT_EQ(get->downloadedBytes(), 11u);
  EXPECT_TRUE(get->error().empty());

  EXPECT_EQ(post->body(), std::optional<std::string>(std::string("{\"a\":1}\0tail", 12)));
  EXPECT_EQ(post->GetResponseHeader("Content-Type"), "application/json");

  ASSERT_TRUE(empty->body().has_value());  // present, and empty
  EXPECT_EQ(*empty->body(), "");
  EXPECT_FLOAT_EQ(ops[0]->progress(), 1.0f);
}

TEST_F(Web, RoutinesAwaitRequests) {
  auto* host = SceneObject::Create("Net")->AddComponent<Client>();
  std::string body;
  int frame = -1;
  host->StartRoutine(Fetch(Url("/data"), body, frame));
  for (int i = 0; i < 4000 && frame < 0; ++i) Step();
  EXPECT_EQ(body, "abcdefghij");
  EXPECT_GT(frame, 0);
}

TEST_F(Web, FailuresHaveTheirErrorTextsAndNoBodyWithoutAResponse) {
  auto slow = WebRequest::Get(Url("/slow"));
  slow->SetTimeout(0.2);
  auto fail = WebRequest::Get(Url("/fail"));
  auto drop = WebRequest::Get(Url("/drop"));
  auto refused = WebRequest::Get("http://127.0.0.1:1/nothing");
  StepUntilDone({slow->Send(), fail->Send(), drop->Send(), refused->Send()});

  EXPECT_EQ(slow->error(), "Request timeout");
  EXPECT_EQ(slow->result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(slow->body().has_value());

  EXPECT_EQ(fail->result(), WebRequestResult::ProtocolError);
  EXPECT_EQ(fail->responseCode(), 503);
  EXPECT_EQ(fail->error(), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(fail->body(), std::optional<std::string>("busy"));

  EXPECT_EQ(drop->result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(drop->body().has_value());
  EXPECT_FALSE(drop->error().empty());
  EXPECT_EQ(drop->downloadedBytes(), 10u);

  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(Web, AbortEndsARequestInFlight) {
  auto slow = WebRequest::Get(Url("/slow"));
  auto op = slow->Send();
  Step();
  slow->Abort();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(slow->error(), "Request aborted");
  EXPECT_EQ(WebRequestSystem::Get().inFlight(), 0);
}

TEST_F(Web, RangesFilesAndBlockingUseFromAWorkerThread) {
  auto ranged = WebRequest::Get(Url("/data"));
  ranged->SetRange(2, 5);
  auto tail = WebRequest::Get(Url("/data"));
  tail->SetRange(7);
  nztest::TempDir dir;
  std::ofstream(dir.path() + "/f.bin", std::ios::binary) << "0123456789";
  auto file = WebRequest::Get("file://" + dir.path() + "/f.bin");
  file->SetRange(3, 4);
  auto missing = WebRequest::Get("file://" + dir.path() + "/none.bin");
  std::string streamed;
  auto sink = WebRequest::Get(Url("/data"));
  sink->SetOnData([&](std::string_view chunk) {
    streamed.append(chunk);
    return true;
  });
  std::atomic<int> succeeded{0};
  std::thread worker([&] {
    for (auto* r : {&ranged, &tail, &file, &missing, &sink})
      if ((*r)->Perform()) ++succeeded;
  });
  worker.join();
  EXPECT_EQ(succeeded.load(), 4);
  EXPECT_EQ(ranged->responseCode(), 206);
  EXPECT_EQ(ranged->body(), std::optional<std::string>("cdef"));
  EXPECT_EQ(tail->body(), std::optional<std::string>("hij"));
  EXPECT_EQ(file->body(), std::optional<std::string>("34"));
  EXPECT_FALSE(missing->body().has_value());
  EXPECT_FALSE(missing->error().empty());
  EXPECT_EQ(streamed, "abcdefghij");
  EXPECT_EQ(sink->body(), std::optional<std::string>(""));
  EXPECT_EQ(sink->downloadedBytes(), 10u);
  EXPECT_FALSE(file->Perform());  // a request runs once
}

TEST(Reachability, OverrideWinsUntilCleared) {
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
  Network::SetReachabilityOverride(std::nullopt);
  NetworkReachability live = Network::internetReachability();
  EXPECT_TRUE(live == NetworkReachability::NotReachable || live == NetworkReachability::ReachableViaLocalAreaNetwork ||
              live == NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(WebTls, UntrustedCertificatesAreRefusedAndTrustedOnesAccepted) {
  SelfSigned id;
  ASSERT_NE(id.cert, nullptr);
  auto server = std::make_unique<httplib::SSLServer>(id.cert, id.key);
  ASSERT_TRUE(server->is_valid());
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  Serving<httplib::SSLServer> tls(std::move(server));
  const std::string url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/hello";

  auto refused = WebRequest::Get(url);
  refused->SetTimeout(10);
  EXPECT_FALSE(refused->Perform());
  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(refused->body().has_value());
  EXPECT_FALSE(refused->error().empty());

  nztest::TempDir dir;
  id.WritePem(dir.path() + "/ca.pem");
  auto trusted = WebRequest::Get(url);
  trusted->SetCaCertificates(dir.path() + "/ca.pem");
  trusted->SetTimeout(10);
  EXPECT_TRUE(trusted->Perform()) << trusted->error();
  EXPECT_EQ(trusted->body(), std::optional<std::string>("hello"));
}
