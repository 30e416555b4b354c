// The resumable download against servers on loopback: a full download, an interruption that keeps
// the bytes with the server's time, the resume (not-modified check, then a Range request), answers
// that become error codes, time-outs, cancel and abort, a full answer to a resume, names that would
// leave their folder, a full disk, TLS verification, the routine form and the checking component,
// requests whose error answers still count as answers, the speed limit, and the screen and
// background settings a start makes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "base/WebRequestDownload.h"
#include "base/WebRequestDownloadTest.h"
#include "base/WebRequestExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestSystem.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;
using Code = WebRequestDownload::ErrorCodeEnum;

namespace {

// The header text and the trailer below are the same instant and have to change together. The
// trailer is 14454124800000000 + 621355968000000000 = 635810092800000000, padded with zeros to 32
// digits.
constexpr const char* kModified = "Wed, 21 Oct 2015 07:28:00 GMT";
// That time as the trailer keeps it (local time, the fake clock runs at UTC).
const std::string kModifiedTrailer = fmt::format("{:032}", 1445412480LL * 10000000LL + 621355968000000000LL);

using nztest::LoopbackServer;
using Reply = LoopbackServer::Reply;

// Gives an empty string for a file that isn't there, so a test that needs the file to be absent
// has to ask fs::exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the folders above the file and replaces what the file held before.
void WriteAll(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Polls a condition that another thread makes true (bounded).
template <class F>
bool Eventually(F condition) {
  // Measured on the steady clock, as the download runs on a thread of its own and doesn't depend
  // on the engine's frames or its fake clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// What the callbacks saw, from the download's thread.
struct Seen {
  // One call of the update callback. The bytes are those of that single read, not a running total,
  // so the tests add them up themselves.
  struct Update {
    std::int64_t bytes;
    float speed, progress;
  };
  // Guards both lists, because the callbacks append on the download's thread while the test lives
  // on another. The callbacks capture this, so the object has to outlive the calls made to it.
  std::mutex mutex;
  std::vector<Update> updates;
  std::vector<Code> errors;

  WebRequestDownload::UpdateCallback Notify() {
    return [this](WebRequestDownload&, std::int64_t bytes, float speed, float progress) {
      std::lock_guard<std::mutex> lock(mutex);
      updates.push_back({bytes, speed, progress});
    };
  }
  // Reads the code from inside the callback, so a download has to set its error code before it
  // reports the error.
  WebRequestDownload::ErrorCallback Error() {
    return [this](WebRequestDownload& d) {
      std::lock_guard<std::mutex> lock(mutex);
      errors.push_back(d.errorCode());
    };
  }
};

class Downloads : public nztest::EngineFixture {
 protected:
  // Sets up the routes the tests share: a file with switchable behaviour, an empty file, an
  // address that answers with the status in its path, and two replies that stay held until the
  // gate is opened.
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    content_.clear();
    // The pattern repeats every 26 bytes. The offsets used for resuming, 1000 and 3000, aren't
    // multiples of 26, so bytes joined at the wrong place show up in a comparison.
    for (int i = 0; i < 5000; ++i) content_.push_back(static_cast<char>('a' + (i * 7) % 26));
    http_ = std::make_unique<LoopbackServer>();
    http_->Route("GET", R"(/files/(data\.bin|sub/data\.bin))", [this](const LoopbackServer::Request& req) {
      // The handler runs while the test may be changing the settings through Set, so both take
      // this lock.
      std::lock_guard<std::mutex> lock(mutex_);
      Reply r = Reply::Of(content_);
      if (!lastModified_.empty()) r.headers.push_back({"Last-Modified", lastModified_});
      const bool ranged = !req.Header("Range").empty();
      const bool unchanged = !lastModified_.empty() && req.Header("If-Modified-Since") == lastModified_;
      // A plain request carrying the file's own time gets 304, the answer that lets a resume go
      // ahead. A ranged request gets it just when a test asks for that odd case.
      if ((!ranged && unchanged) || (ranged && rangeNotModified_)) {
        r.status = 304;
        return r;
      }
      // Lets the reply honour a Range header, so a request for bytes=3000- receives the last 2000
      // bytes.
      r.ranges = true;
      // The cut applies to one unranged request and then switches itself off, so the resume that
      // follows can finish.
      if (!ranged && dropAfter_ > 0) {
        r.cutAfter = dropAfter_;  // the connection goes
        dropAfter_ = 0;
      }
      return r;
    });
    http_->Put("/files/empty.bin", Reply::Of(""));
    http_->Route("GET", R"(/files/code/(\d+))",
                 [](const LoopbackServer::Request& req) { return Reply::Of("no", std::stoi(req.matches[1])); });
    Reply slow = Reply::Of("late");
    slow.gate = "release";
    http_->Put("/files/slow.bin", slow);
    // Sends 1000 of its 4000 bytes and then stalls at the gate, which holds a download in the
    // middle of the body for the cancel and abort tests.
    Reply trickle = Reply::Of(std::string(4000, 't'));
    trickle.cutAfter = 1000;
    trickle.stallGate = "release";
    http_->Put("/files/trickle.bin", trickle);
  }
  // The gate is opened first, so that no reply is still held while the engine and then the server
  // shut down.
  void TearDown() override {
    Release();
    EngineFixture::TearDown();
    http_.reset();
  }

  std::string Base() const { return http_->Url("/files/"); }
  std::vector<LoopbackServer::Request> Requests() { return http_->Requests(); }
  void Release() { http_->Open("release"); }
  // Starts `name` and waits for its end.
  void Fetch(WebRequestDownload& d, const std::string& root, const std::string& name, Seen& seen) {
    d.Start(root, name, 0, seen.Notify(), seen.Error(), 0);
    ASSERT_TRUE(Eventually([&] { return d.isDone(); })) << name;
  }
  // Takes effect for requests that arrive afterwards. Tests that never call it get the defaults:
  // the known modification time, no cut and normal range answers.
  void Set(const std::string& lastModified, std::size_t dropAfter, bool rangeNotModified = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastModified_ = lastModified;
    dropAfter_ = dropAfter;
    rangeNotModified_ = rangeNotModified;
  }

  std::string content_;
  std::unique_ptr<LoopbackServer> http_;
  std::mutex mutex_;
  std::string lastModified_ = kModified;
  std::size_t dropAfter_ = 0;
  bool rangeNotModified_ = false;
  nztest::TempDir dir_;
};

}  // namespace

TEST_F(Downloads, AnInterruptedDownloadResumesWithARangeAfterTheNotModifiedCheck) {
  const std::string file = dir_.path() + "/data.bin";
  // The connection drops after 3000 of the 5000 bytes.
  Set(kModified, 3000);
  WebRequestDownload d(Base());
  Seen first;
  Fetch(d, dir_.path(), "data.bin", first);
  EXPECT_EQ(d.errorCode(), Code::DownloadError);
  EXPECT_EQ(first.errors, std::vector<Code>{Code::DownloadError});
  EXPECT_FALSE(fs::exists(file));
  const std::string kept = ReadAll(file + ".download");
  // The partial file is the 3000 received bytes followed by the 32-character time, so whoever
  // resumes has to subtract 32 from its size to get the offset.
  ASSERT_EQ(kept.size(), 3000u + 32u);
  EXPECT_EQ(kept.substr(0, 3000), content_.substr(0, 3000));
  EXPECT_EQ(kept.substr(3000), kModifiedTrailer);

  Seen second;
  // The same object is started again, so the error left by the first run must be cleared as well
  // as the file completed.
  Fetch(d, dir_.path(), "data.bin", second);
  EXPECT_EQ(d.errorCode(), Code::None);
  EXPECT_TRUE(second.errors.empty());
  EXPECT_EQ(ReadAll(file), content_);
  EXPECT_FALSE(fs::exists(file + ".download"));
  EXPECT_EQ(d.length(), 5000);
  EXPECT_FLOAT_EQ(d.progress(), 1.0f);

  const auto r = Requests();
  // One request from the interrupted run and two from the resume, the check and then the range.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].Header("If-Modified-Since"), "Mon, 01 Jan 0001 00:00:00 GMT");  // nothing kept: the minimum date
  EXPECT_EQ(r[0].Header("Range"), "");
  EXPECT_EQ(r[1].Header("If-Modified-Since"), kModified);
  EXPECT_EQ(r[1].Header("Range"), "");
  // The ranged request carries no date. The file was already found unchanged, and a date here
  // would invite another 304 in place of the bytes.
  EXPECT_EQ(r[2].Header("If-Modified-Since"), "");
  EXPECT_EQ(r[2].Header("Range"), "bytes=3000-");

  ASSERT_GE(second.updates.size(), 2u);
  std::int64_t bytes = 0;
  // Stops one short of the end, because the last update isn't a read: it reports no bytes, a speed
  // of 0 and a progress of exactly 1.
  for (std::size_t i = 0; i + 1 < second.updates.size(); ++i) {
    bytes += second.updates[i].bytes;
    // Data is reported in pieces of at most 1024 bytes. After a first full piece the progress is
    // (3000 + 1024) / 5000 = 0.8048, not 1024 / 5000.
    EXPECT_LE(second.updates[i].bytes, 1024);
    EXPECT_FLOAT_EQ(second.updates[i].progress, static_cast<float>(3000 + bytes) / 5000.0f);  // counts the kept bytes
  }
  EXPECT_EQ(bytes, 2000);
  EXPECT_EQ(second.updates.back().bytes, 0);
  EXPECT_EQ(second.updates.back().speed, 0.0f);
  EXPECT_EQ(second.updates.back().progress, 1.0f);
}

TEST_F(Downloads, AnInterruptionWithoutAModificationTimeKeepsNothing) {
  // With no Last-Modified header there is no time to put in the trailer, and so no way to ask
  // later whether the file is still the same. The 3000 bytes are dropped.
  Set("", 3000);
  WebRequestDownload d(Base());
  Seen seen;
  Fetch(d, dir_.path(), "data.bin", seen);
  EXPECT_EQ(d.errorCode(), Code::DownloadError);
  EXPECT_FALSE(fs::exists(dir_.path() + "/data.bin.download"));
  EXPECT_FALSE(fs::exists(dir_.path() + "/data.bin"));
}

TEST_F(Downloads, AnswersBecomeErrorCodes) {
  // 404 and 403 have codes of their own, while a 500 shares NoResponse with a server that can't be
  // reached. The empty file is the odd one: it is reported as an error, yet the finished file is
  // left in place.
  struct Row {
    std::string base, name;
    Code code;
    bool finalFile;
  } rows[] = {
      {Base(), "code/404", Code::NotFound, false},
      {Base(), "code/403", Code::Forbidden, false},
      {Base(), "code/500", Code::NoResponse, false},
      {"http://127.0.0.1:1/", "data.bin", Code::NoResponse, false},  // nobody listens
      {Base(), "empty.bin", Code::UnmatchedLength, true},           // even with a length of 0 expected
  };
  // The names with a slash also make the download create a folder below the target one.
  for (const Row& r : rows) {
    WebRequestDownload d(r.base);
    Seen seen;
    Fetch(d, dir_.path(), r.name, seen);
    EXPECT_EQ(d.errorCode(), r.code) << r.name;
    EXPECT_EQ(seen.errors, std::vector<Code>{r.code}) << r.name;
    EXPECT_EQ(fs::exists(dir_.path() + "/" + r.name), r.finalFile) << r.name;
    EXPECT_FALSE(fs::exists(dir_.path() + "/" + r.name + ".download")) << r.name;
  }
}

TEST_F(Downloads, NotModifiedToARangedRequestAborts) {
  // Prepares a partial file by hand: 1000 bytes and the current time, so the check finds it up to
  // date and the download goes on to ask for bytes=1000-.
  WriteAll(dir_.path() + "/data.bin.download", content_.substr(0, 1000) + kModifiedTrailer);
  // The flag makes the server answer 304 to that ranged request as well, which gives no data to
  // continue with.
  Set(kModified, 0, true);
  WebRequestDownload d(Base());
  Seen seen;
  Fetch(d, dir_.path(), "data.bin", seen);
  EXPECT_EQ(d.errorCode(), Code::Abort);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].Header("Range"), "bytes=1000-");
  // An abort leaves the partial file as it was, trailer included, so a later start can still use
  // it.
  EXPECT_EQ(ReadAll(dir_.path() + "/data.bin.download"), content_.substr(0, 1000) + kModifiedTrailer);  // kept
}

TEST_F(Downloads, AFullAnswerToAResumeStartsTheFileAgain) {
  // In each row the kept bytes must vanish from the result. The 6000 bytes are longer than the
  // real file, so a rewrite that didn't shorten it would leave a tail, and in the last row the
  // final 32 characters are 31 nines and an x.
  struct Row {
    const char* what;
    std::string kept;
  } rows[] = {
      {"an older version", std::string(1000, 'X') + fmt::format("{:032}", 634000000000000000LL)},
      {"no trailer", std::string(6000, 'Y')},
      {"a trailer that is no number", std::string(100, 'Z') + std::string(32, '9') + "x"},
  };
  for (const Row& r : rows) {
    // From the second round on the finished data.bin already exists, and the download must still
    // run and succeed.
    WriteAll(dir_.path() + "/data.bin.download", r.kept);
    WebRequestDownload d(Base());
    Seen seen;
    Fetch(d, dir_.path(), "data.bin", seen);
    EXPECT_EQ(d.errorCode(), Code::None) << r.what;
    EXPECT_EQ(ReadAll(dir_.path() + "/data.bin"), content_) << r.what;
  }
}

TEST_F(Downloads, TimeOutCancelAndAbort) {
  {
    // The reply is held at its gate, so nothing arrives before the 200 ms are over.
    WebRequestDownload d(Base());
    d.SetTimeoutMilliseconds(200);
    Seen seen;
    Fetch(d, dir_.path(), "slow.bin", seen);
    EXPECT_EQ(d.errorCode(), Code::TimeOut);
  }
  {
    WebRequestDownload d(Base());
    Seen seen;
    d.Start(dir_.path(), "trickle.bin", 0, seen.Notify(), seen.Error(), 0);
    // Waiting for the first bytes makes sure that the cancel comes in the middle of the body
    // rather than before the answer.
    ASSERT_TRUE(Eventually([&] { return d.completedSize() > 0; }));
    d.Cancel();  // no more bytes come: the cancel still ends it
    ASSERT_TRUE(Eventually([&] { return d.isDone(); }));
    EXPECT_EQ(d.errorCode(), Code::Cancel);
    EXPECT_EQ(seen.errors, std::vector<Code>{Code::Cancel});
  }
  {
    // A download that was never started isn't done. Cancelling it makes it so, which keeps code
    // that waits on isDone from waiting for ever.
    WebRequestDownload idle(Base());
    EXPECT_FALSE(idle.isDone());
    idle.Cancel();
    EXPECT_TRUE(idle.isDone());
  }
  {
    WebRequestDownload d(Base());
    Seen first, second;
    d.Start(dir_.path(), "trickle.bin", 0, first.Notify(), first.Error(), 0);
    ASSERT_TRUE(Eventually([&] { return d.completedSize() > 0; }));
    // Starting again while a download is running ends the first one. Its Abort goes to its own
    // callback, not to the new one.
    d.Start(dir_.path(), "data.bin", 0, second.Notify(), second.Error(), 0);
    // Looked at without waiting, so Start may not return until the earlier download has ended and
    // made its last callback.
    EXPECT_EQ(first.errors, std::vector<Code>{Code::Abort});
    ASSERT_TRUE(Eventually([&] { return d.isDone(); }));
    EXPECT_EQ(d.errorCode(), Code::None);
    EXPECT_TRUE(second.errors.empty());
    EXPECT_EQ(ReadAll(dir_.path() + "/data.bin"), content_);
  }
  Release();
}

TEST_F(Downloads, NamesThatWouldLeaveTheirFolderAreRefused) {
  const std::string root = dir_.path() + "/root";
  // A step upwards, an absolute path, a climb hidden behind a subfolder, no name at all, and a
  // folder without a file name. The first and third would land beside root, where the checks below
  // look for evil.bin.
  for (const std::string name : {"../evil.bin", "/tmp/abs.bin", "sub/../../evil.bin", "", "sub/"}) {
    WebRequestDownload d(Base());
    Seen seen;
    Fetch(d, root, name, seen);
    EXPECT_EQ(d.errorCode(), Code::NoResponse) << name;
    EXPECT_EQ(seen.errors, std::vector<Code>{Code::NoResponse}) << name;
  }
  // The refusal comes before any traffic: not one of the names reached the server.
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(fs::exists(dir_.path() + "/evil.bin"));
  EXPECT_FALSE(fs::exists(dir_.path() + "/evil.bin.download"));

  WebRequestDownload d(Base());
  Seen seen;
  // A subfolder below the root is allowed and gets created, so the rule is about leaving the
  // folder, not about slashes.
  Fetch(d, root, "sub/data.bin", seen);
  EXPECT_EQ(d.errorCode(), Code::None);
  EXPECT_EQ(ReadAll(root + "/sub/data.bin"), content_);
  EXPECT_EQ(d.fullName(), root + "/sub/data.bin");
}

TEST_F(Downloads, AFullDiskIsReported) {
  // Writes to /dev/full fail with "no space left", and the device doesn't exist on every system.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device";
  // The link sits under the name of the partial file, so the download opens the device when it
  // believes it is opening its own file.
  fs::create_symlink("/dev/full", dir_.path() + "/data.bin.download");
  WebRequestDownload d(Base());
  Seen seen;
  Fetch(d, dir_.path(), "data.bin", seen);
  EXPECT_EQ(d.errorCode(), Code::SpaceNotEnough);
}

TEST_F(Downloads, TheRoutineFormAndTheCheckingComponent) {
  std::vector<std::string> finished;
  // Counts the finishing message alone, so other errors in the log don't disturb the expected
  // count of one.
  auto token = engine::Log::OnMessage().Add([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error && m == "----Finished") finished.push_back(m);
  });
  auto* check = engine::SceneObject::Create("Check")->AddComponent<WebRequestDownloadTest>();
  // Filled in before the first frame is stepped, so the component has its address and file name
  // when its routine begins.
  check->m_BaseUrl = Base();
  check->m_FileName = "data.bin";
  check->m_SpeedLimit = 0;
  for (int i = 0; i < 100000 && !check->finished(); ++i) Step();
  ASSERT_TRUE(check->finished());
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(check->download()->errorCode(), Code::None);
  EXPECT_EQ(ReadAll(engine::Resources::persistentDataPath() + "/data.bin"), content_);
  engine::Destroy(&check->gameObject());
  Step();
  // The handler refers to the local list, so it is removed before that list goes out of scope.
  engine::Log::OnMessage().Remove(token);
}

TEST_F(Downloads, ErrorAnswersStillCountAsAnswers) {
  auto missing = engine::WebRequest::Get(Base() + "code/404");
  // Blocks until the request ends, with no frames stepped. It returns the very request it was
  // given whenever the server answered, even with an error status, and null when nobody did.
  engine::WebRequest* answered = WebRequestExtensions::BetterGetResponse(*missing);
  ASSERT_EQ(answered, missing.get());
  EXPECT_EQ(answered->responseCode(), 404);
  auto nobody = engine::WebRequest::Get("http://127.0.0.1:1/x");
  EXPECT_EQ(WebRequestExtensions::BetterGetResponse(*nobody), nullptr);

  auto sent = engine::WebRequest::Get(Base() + "code/403")->Send();
  // The routine form needs frames to move on, with a bound so that a lost request fails the
  // assertion below.
  for (int i = 0; i < 100000 && !sent->isDone(); ++i) Step();
  ASSERT_NE(WebRequestExtensions::BetterEndGetResponse(*sent), nullptr);
  EXPECT_EQ(sent->request().responseCode(), 403);
}

TEST_F(Downloads, TheSpeedLimitHoldsBackReadsThatComeTooFast) {
  // The speed's seconds come from a fake clock that the reads move on, so every speed is known.
  struct Row {
    const char* name;
    std::int64_t limit;      // KiB/s
    double secondsPerRead;   // how far the clock moves after each read
    bool heldBack;
  } rows[] = {
      {"no limit", 0, 0.0, false},
      {"faster than the limit", 1, 0.0, true},  // 1 KiB in the shortest time counted (1 ms)
      {"slower than the limit", 2000, 10.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    nztest::TempDir dir;
    auto clock = std::make_shared<engine::FakeClock>();
    WebRequestDownload d(Base());
    // Set before the start, as the speed of the first read is already measured with it.
    d.SetClock(clock);
    Seen seen;
    // Records the update first and then moves the clock, so a read's own step counts towards the
    // next speed, not towards its own.
    auto notify = [&, step = r.secondsPerRead](WebRequestDownload& w, std::int64_t bytes, float speed, float progress) {
      seen.Notify()(w, bytes, speed, progress);
      clock->AdvanceRealtime(step);
    };
    d.Start(dir.path(), "data.bin", 0, notify, seen.Error(), r.limit);
    ASSERT_TRUE(Eventually([&] { return d.isDone(); }));
    EXPECT_EQ(d.errorCode(), Code::None);
    EXPECT_EQ(ReadAll(dir.path() + "/data.bin"), content_);

    std::lock_guard<std::mutex> lock(seen.mutex);
    ASSERT_GE(seen.updates.size(), 2u);
    std::int64_t received = 0;
    int reads = 0;
    for (std::size_t i = 0; i + 1 < seen.updates.size(); ++i) {
      received += seen.updates[i].bytes;
      // Read i has seen i clock steps, and the floor of 1 ms keeps the first one from dividing by
      // zero. With 10 s steps and full pieces, the second read has 2 KiB after 10 s, a speed of
      // 0.2 KiB/s.
      const double seconds = std::max(1e-3, static_cast<double>(i) * r.secondsPerRead);
      EXPECT_FLOAT_EQ(seen.updates[i].speed, static_cast<float>(static_cast<double>(received) / 1024.0 / seconds)) << i;
      ++reads;
    }
    // When the clock stands still every read is over the limit and counts as held back. In the
    // other rows not one does.
    EXPECT_EQ(d.throttledReads(), r.heldBack ? reads : 0);
  }
}

TEST_F(Downloads, AStartKeepsTheScreenOnAndTheGameRunningInTheBackground) {
  // Checks the starting state, so the values after the download are known to come from Start.
  EXPECT_EQ(engine().sleepTimeout(), engine::Engine::kSystemSetting);
  EXPECT_FALSE(engine().runInBackground());
  WebRequestDownload d(Base());
  Seen seen;
  Fetch(d, dir_.path(), "data.bin", seen);
  EXPECT_EQ(d.errorCode(), Code::None);
  // Neither is undone when the download ends.
  EXPECT_EQ(engine().sleepTimeout(), engine::Engine::kNeverSleep);
  EXPECT_TRUE(engine().runInBackground());
}

TEST(DownloadTls, CertificatesAreAlwaysVerified) {
  // The server's certificate comes from an authority the test writes out itself further down, one
  // that the download doesn't know by default.
  LoopbackServer tls(LoopbackServer::Tls::On);
  tls.Put("/files/hello.txt", Reply::Of("hello"));
  const std::string base = tls.Url("/files/");
  nztest::TempDir dir;

  WebRequestDownload refused(base);
  // Both callbacks may be null; the result is then read from the object.
  refused.Start(dir.path(), "hello.txt", 0, nullptr, nullptr, 0);
  ASSERT_TRUE(Eventually([&] { return refused.isDone(); }));
  // A failed handshake yields no HTTP answer, so it is reported like an unreachable server, and no
  // file is written.
  EXPECT_EQ(refused.errorCode(), Code::NoResponse);
  EXPECT_FALSE(fs::exists(dir.path() + "/hello.txt"));

  tls.WriteCaPem(dir.path() + "/ca.pem");
  WebRequestDownload trusted(base);
  // Accepting the server is a matter of naming its authority before the start. Verification stays
  // on, and the same address now succeeds.
  trusted.SetCaCertificates(dir.path() + "/ca.pem");
  trusted.Start(dir.path(), "hello.txt", 0, nullptr, nullptr, 0);
  ASSERT_TRUE(Eventually([&] { return trusted.isDone(); }));
  EXPECT_EQ(trusted.errorCode(), Code::None);
  EXPECT_EQ(ReadAll(dir.path() + "/hello.txt"), "hello");
}

TEST(DownloadTls, RedirectsNeverLeaveHttpsOnceThere) {
  LoopbackServer plain;
  LoopbackServer tls(LoopbackServer::Tls::On);
  nztest::TempDir dir;
  tls.WriteCaPem(dir.path() + "/ca.pem");
  // The two servers hold different text under the same path, so the content of a finished file
  // tells which of them supplied it.
  plain.Put("/files/real.bin", Reply::Of("plain bytes"));
  tls.Put("/files/real.bin", Reply::Of("secure bytes"));
  plain.Put("/files/up.bin", Reply::Redirect(tls.Url("/files/real.bin")));
  // This chain runs from http to https and back to http. The first hop is fine, as the up.bin row
  // shows, and the second must end the download.
  plain.Put("/files/up-and-down.bin", Reply::Redirect(tls.Url("/files/down.bin")));
  tls.Put("/files/down.bin", Reply::Redirect(plain.Url("/files/real.bin")));
  struct Row {
    const char* name;
    Code code;
    const char* content;
  } rows[] = {{"up.bin", Code::None, "secure bytes"}, {"up-and-down.bin", Code::NoResponse, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WebRequestDownload d(plain.Url("/files/"));
    d.SetCaCertificates(dir.path() + "/ca.pem");
    d.Start(dir.path(), row.name, 0, nullptr, nullptr, 0);
    ASSERT_TRUE(Eventually([&] { return d.isDone(); }));
    EXPECT_EQ(d.errorCode(), row.code);
    // A null content stands for no file at all, so a refused redirect must not leave an empty or
    // partial result under the final name.
    EXPECT_EQ(fs::exists(dir.path() + "/" + row.name), row.content != nullptr);
    if (row.content) {
      EXPECT_EQ(ReadAll(dir.path() + "/" + row.name), row.content);
    }
  }
  // The refusal has to happen before the request is made. Fetching the plain file and then
  // discarding it would also leave no file, but it would show up in this count.
  EXPECT_EQ(plain.Hits("/files/real.bin"), 0) << "nothing is asked in the clear after https";
}
