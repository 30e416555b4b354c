// Web requests against servers on loopback: headers and bodies both ways, several in flight on
// the frame loop, awaiting from a routine, time-outs, server errors, dropped connections, ranges,
// file addresses, blocking use from a worker thread, and TLS verification.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestPolicy.h"
#include "engine/net/WebRequestSystem.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;
using nztest::LoopbackServer;
using Reply = LoopbackServer::Reply;

namespace {

// Sends requests to a loopback server and checks results, error texts, bodies and byte counts.
// SetUp installs the shared routes; tests that need a special reply add their own. Requests travel
// one of two ways: Send returns an operation that finishes while frames are stepped, and Perform
// blocks the calling thread. TearDown first opens the gate that holds back the slow reply, and
// drops the server last.
class Web : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    nztest::EngineFixture::SetUp();
    // The loops below are bounded in frames, not seconds, so a short wait in the poll gives the
    // sockets real time to answer.
    WebRequestSystem::Get().SetPollWaitMilliseconds(5);
    http_ = std::make_unique<LoopbackServer>();
    // The token comes back in both the body and a header, so one request shows that headers travel
    // in both directions.
    http_->Route("GET", "/echo", [](const LoopbackServer::Request& req) {
      Reply r = Reply::Of("got:" + req.Header("X-Token"));
      r.contentType = "text/plain";
      r.headers.push_back({"X-Echo", req.Header("X-Token")});
      return r;
    });
    http_->Route("POST", "/echo", [](const LoopbackServer::Request& req) {
      // Body and content type are returned as received, which lets the POST test compare them byte
      // for byte.
      Reply r = Reply::Of(req.body);
      r.contentType = req.Header("Content-Type");
      return r;
    });
    Reply data = Reply::Of("abcdefghij");
    data.ranges = true;
    http_->Put("/data", data);
    http_->Put("/empty", Reply::Of(""));
    http_->Put("/fail", Reply::Of("busy", 503));
    Reply drop = Reply::Of("0123456789" + std::string(90, '-'));
    drop.cutAfter = 10;  // ten bytes of a hundred, then the connection goes
    http_->Put("/drop", drop);
    Reply slow = Reply::Of("late");
    // The reply is held until the gate of this name is opened, which happens only in TearDown. A
    // request to it can therefore end only by time-out or abort.
    slow.gate = "slow";
    http_->Put("/slow", slow);
  }
  void TearDown() override {
    // Opened first, so that a reply still held at the gate can finish before the server is
    // destroyed.
    http_->Open("slow");
    nztest::EngineFixture::TearDown();
    http_.reset();
  }
  std::string Url(const std::string& path) const { return http_->Url(path); }
  // Steps frames until every operation is done (bounded).
  void StepUntilDone(const std::vector<std::shared_ptr<WebRequestOperation>>& ops) {
    // Completion is checked before stepping, so finished operations cost no frame. FAIL returns
    // from this helper only, and the caller's own checks still run.
    for (int i = 0; i < 4000; ++i) {
      bool all = true;
      for (auto& op : ops) all = all && op->isDone();
      if (all) return;
      Step();
    }
    FAIL() << "requests did not finish";
  }

  std::unique_ptr<LoopbackServer> http_;
};

// Empty on purpose: a routine needs a behaviour to run on.
class Client : public Behaviour {
  NZ_COMPONENT(Client, Behaviour)
};
NZ_DEFINE_COMPONENT(Client) {}

// The address is taken by value because the routine outlives the call that started it. The two
// references must stay alive until it ends.
Routine Fetch(std::string url, std::string& out, int& frame) {
  auto op = WebRequest::Get(url)->Send();
  co_await op;
  // The substitute text keeps an absent body apart from an empty one.
  out = op->request().body().value_or("<absent>");
  // Written last, because the waiting loop takes a frame number that is no longer negative as the
  // sign that the body is there.
  frame = Time::frameCount();
}

}  // namespace

TEST_F(Web, SeveralRequestsInFlightCompleteOnTheMainThreadWithHeadersAndBodies) {
  auto get = WebRequest::Get(Url("/echo"));
  get->SetRequestHeader("X-Token", "abc 123");
  // The explicit length keeps the embedded NUL: 7 bytes of JSON, 1 NUL and 4 of tail make 12.
  // Without it the string would end after 7.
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
  // Nothing has been stepped yet, so all three must still be pending: Send starts a request but
  // does not complete it.
  EXPECT_EQ(WebRequestSystem::Get().inFlight(), 3);
  EXPECT_FALSE(get->isDone());
  StepUntilDone(ops);
  EXPECT_EQ(callbacks, 1);

  EXPECT_EQ(get->result(), WebRequestResult::Success);
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->body(), std::optional<std::string>("got:abc 123"));
  // The server sent X-Echo; the lookup ignores case.
  EXPECT_EQ(get->GetResponseHeader("x-echo"), "abc 123");
  // Four bytes of "got:" and seven of the token.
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
  // Bounded, so a routine that never resumes fails the checks below and does not hang the run.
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

  // An error status is still a full response, so the body is kept here, unlike in the connection
  // errors around it.
  EXPECT_EQ(fail->result(), WebRequestResult::ProtocolError);
  EXPECT_EQ(fail->responseCode(), 503);
  EXPECT_EQ(fail->error(), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(fail->body(), std::optional<std::string>("busy"));

  EXPECT_EQ(drop->result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(drop->body().has_value());
  EXPECT_FALSE(drop->error().empty());
  // The bytes that did arrive are counted even though the partial body is withheld.
  EXPECT_EQ(drop->downloadedBytes(), 10u);

  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
  // Zero stands for no response at all.
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(Web, AbortEndsARequestInFlight) {
  auto slow = WebRequest::Get(Url("/slow"));
  auto op = slow->Send();
  // One frame puts the request under way, so the abort meets it in flight.
  Step();
  slow->Abort();
  // No step in between: the abort completes the operation at once and takes it off the in-flight
  // count.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(slow->error(), "Request aborted");
  EXPECT_EQ(WebRequestSystem::Get().inFlight(), 0);
}

TEST_F(Web, RangesFilesAndBlockingUseFromAWorkerThread) {
  auto ranged = WebRequest::Get(Url("/data"));
  // Both ends are inclusive: 2 to 5 of "abcdefghij" is "cdef", four bytes. With one argument the
  // range runs to the end, so 7 gives "hij".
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
    // The chunk is only a view, so its bytes are copied into the test's own string.
    streamed.append(chunk);
    return true;
  });
  // Incremented on the worker and read after the join. Only the missing file fails, which leaves
  // four.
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
  // With a data callback the body is present but empty, while the byte count still covers what was
  // passed on.
  EXPECT_EQ(sink->body(), std::optional<std::string>(""));
  EXPECT_EQ(sink->downloadedBytes(), 10u);
  EXPECT_FALSE(file->Perform());  // a request runs once
}

TEST(Reachability, OverrideWinsUntilCleared) {
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
  // Clearing the override brings back the machine's real state, which differs between hosts, so
  // any of the three values will do.
  Network::SetReachabilityOverride(std::nullopt);
  NetworkReachability live = Network::internetReachability();
  EXPECT_TRUE(live == NetworkReachability::NotReachable || live == NetworkReachability::ReachableViaLocalAreaNetwork ||
              live == NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(WebTls, UntrustedCertificatesAreRefusedAndTrustedOnesAccepted) {
  LoopbackServer tls(LoopbackServer::Tls::On);
  tls.Put("/hello", Reply::Of("hello"));
  const std::string url = tls.Url("/hello");

  auto refused = WebRequest::Get(url);
  // Bounds the blocking call, so a handshake that gets stuck cannot hang the test.
  refused->SetTimeout(10);
  EXPECT_FALSE(refused->Perform());
  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(refused->body().has_value());
  EXPECT_FALSE(refused->error().empty());

  nztest::TempDir dir;
  // The server's authority is written out and given to a second request, since the first has
  // already run. The directory object must live until that request is done.
  tls.WriteCaPem(dir.path() + "/ca.pem");
  auto trusted = WebRequest::Get(url);
  trusted->SetCaCertificates(dir.path() + "/ca.pem");
  trusted->SetTimeout(10);
  EXPECT_TRUE(trusted->Perform()) << trusted->error();
  EXPECT_EQ(trusted->body(), std::optional<std::string>("hello"));
}

namespace {

// Shortens the policy's limits for one test and puts them back.
class ScopedLimits {
 public:
  // The initialiser reads the current limits before the body replaces them. As the destructor
  // restores them, a test left early by a fatal assertion puts them back too.
  explicit ScopedLimits(WebRequestPolicy::Limits limits) : saved_(WebRequestPolicy::limits()) {
    WebRequestPolicy::SetLimits(limits);
  }
  ~ScopedLimits() { WebRequestPolicy::SetLimits(saved_); }

 private:
  WebRequestPolicy::Limits saved_;
};

}  // namespace

TEST(WebPolicy, RedirectsStayOnHttpsOnceThere) {
  LoopbackServer plain;
  LoopbackServer tls(LoopbackServer::Tls::On);
  nztest::TempDir dir;
  // Every row gets this authority, so a refused row fails because of its redirect and not because
  // the certificate is unknown.
  tls.WriteCaPem(dir.path() + "/ca.pem");
  plain.Put("/target", Reply::Of("plain"));
  tls.Put("/target", Reply::Of("secure"));
  plain.Put("/to-plain", Reply::Redirect(plain.Url("/target")));
  plain.Put("/to-secure", Reply::Redirect(tls.Url("/target")));
  // Goes up to HTTPS and then back down, so the rule has to hold at a later hop and not only for
  // the address first asked for.
  plain.Put("/to-secure-then-plain", Reply::Redirect(tls.Url("/to-plain")));
  tls.Put("/to-plain", Reply::Redirect(plain.Url("/target"), 301));
  tls.Put("/to-secure", Reply::Redirect(tls.Url("/target"), 307));
  struct Row {
    std::string url;
    std::optional<std::string> body;  // absent: refused
  } rows[] = {
      {plain.Url("/to-plain"), "plain"},
      {plain.Url("/to-secure"), "secure"},
      {tls.Url("/to-secure"), "secure"},
      {tls.Url("/to-plain"), std::nullopt},
      {plain.Url("/to-secure-then-plain"), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    // The first row already hits this target, so refused rows compare with the count just before
    // their own request, not with zero.
    const std::size_t plainTargets = plain.Hits("/target");
    auto r = WebRequest::Get(row.url);
    r->SetCaCertificates(dir.path() + "/ca.pem");
    r->SetTimeout(10);
    EXPECT_EQ(r->Perform(), row.body.has_value()) << r->error();
    EXPECT_EQ(r->body(), row.body);
    if (!row.body) {
      EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
      EXPECT_EQ(r->error(), WebRequestPolicy::kDowngradeError);
      // The redirect is refused before the plain server is contacted, not after its answer has
      // been read.
      EXPECT_EQ(plain.Hits("/target"), static_cast<int>(plainTargets)) << "nothing is asked in the clear";
    }
  }
}

TEST_F(Web, AServerThatAcceptsAndNeverAnswersEndsAtTheTimeOut) {
  // Set before the requests start. The one-second stall limit is what ends the requests without a
  // time-out of their own.
  ScopedLimits limits({.connectTimeoutMs = 2000, .stallSeconds = 1, .caFile = ""});
  Reply hang;
  hang.hang = true;
  http_->Put("/hang", hang);
  // With a time-out of its own, and with none (the stall limit ends it), on the frame loop and
  // on a worker thread.
  auto timed = WebRequest::Get(Url("/hang"));
  // Shorter than the stall limit, so this request ends by its own time-out.
  timed->SetTimeout(0.2);
  auto untimed = WebRequest::Get(Url("/hang"));
  StepUntilDone({timed->Send(), untimed->Send()});
  auto blocking = WebRequest::Get(Url("/hang"));
  std::thread worker([&] { blocking->Perform(); });
  worker.join();
  for (auto* r : {&timed, &untimed, &blocking}) {
    EXPECT_EQ((*r)->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ((*r)->error(), "Request timeout");
    EXPECT_FALSE((*r)->body().has_value());
  }
  // One hit per request: a timed-out request is not tried again.
  EXPECT_EQ(http_->Hits("/hang"), 3);
}

TEST_F(Web, BodiesKeptInMemoryAreCappedAndStreamedOnesAreNot) {
  const std::string big(300000, 'b');
  http_->Put("/big", Reply::Of(big));
  Reply unsized = Reply::Of(big);
  // Without a declared length the client cannot refuse by header and has to notice the excess
  // while the data arrives.
  unsized.noLength = true;
  http_->Put("/unsized", unsized);
  for (const char* path : {"/big", "/unsized"}) {
    SCOPED_TRACE(path);
    auto capped = WebRequest::Get(Url(path));
    capped->SetMaxBodyBytes(100000);
    EXPECT_FALSE(capped->Perform());
    EXPECT_EQ(capped->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(capped->error(), WebRequestPolicy::kTooLargeError);
    EXPECT_FALSE(capped->body().has_value());

    auto fits = WebRequest::Get(Url(path));
    // A body of exactly the cap is accepted; the limit is inclusive.
    fits->SetMaxBodyBytes(big.size());
    EXPECT_TRUE(fits->Perform()) << fits->error();
    EXPECT_EQ(fits->body(), std::optional<std::string>(big));

    std::size_t streamed = 0;
    auto sink = WebRequest::Get(Url(path));
    // The same cap that stopped the first request, yet all 300000 bytes arrive, because a streamed
    // body is not kept in memory.
    sink->SetMaxBodyBytes(100000);
    sink->SetOnData([&](std::string_view chunk) {
      streamed += chunk.size();
      return true;
    });
    EXPECT_TRUE(sink->Perform()) << sink->error();
    EXPECT_EQ(streamed, big.size());
  }
  // The cap holds on the frame loop too.
  auto sent = WebRequest::Get(Url("/big"));
  sent->SetMaxBodyBytes(1000);
  StepUntilDone({sent->Send()});
  EXPECT_EQ(sent->error(), WebRequestPolicy::kTooLargeError);
}
