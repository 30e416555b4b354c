// The download queue and its transports against a server on loopback: four at a time in request
// order, duplicates merged, complete files kept, resumes from the last byte on disk, lengths
// learnt and checked, servers that ignore ranges, failures queued afresh, the engine transport's
// errors and bundles, verified certificates, and transfers ended with their run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BundleFixture.h"
#include "base/CryptUtils.h"
#include "bundles/AssetBundleHelper.h"
#include "bundles/BaseDownloader.h"
#include "bundles/EngineWebRequestDownloader.h"
#include "bundles/HttpWebRequestDownloader.h"
#include "bundles/Logger.h"
#include "engine/net/WebRequestPolicy.h"
#include "engine/net/WebRequestSystem.h"

using namespace AssetBundles;
using nztest::BundleFixture;
using nztest::LoopbackServer;
using nztest::BundleFile;
using nztest::BundlePath;
namespace fs = std::filesystem;

namespace {

// Byte i is (i * 7 + 3) mod 256: 3, 10, 17 and so on, wrapping at i = 37 to 6. A byte depends on
// its position alone, so Content(100) is an exact prefix of Content(250), which lets the resume
// tests put a true partial file on disk.
std::vector<std::uint8_t> Content(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xff);
  return bytes;
}

// Gives each test its own loopback server and an engine whose base URL points at it. No manager is
// made here, so tests that don't call StartManager drive the queue themselves through
// BaseDownloader::UpdateAll.
class Downloads : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    server_ = std::make_unique<LoopbackServer>();
    // The port is known only once the server exists, by which time the base SetUp has already
    // started the engine with the default URL; hence the rewrite and the restart.
    Settings({{"LocalBaseUrl", server_->Base()}});
    Restart();
    engine::WebRequestSystem::Get().SetPollWaitMilliseconds(5);
  }
  void TearDown() override {
    // The engine stops first, so the server outlives any transfer that still talks to it.
    BundleFixture::TearDown();
    server_.reset();
  }
  // A size of 0 stands for a length not yet known. The record is held by shared pointer, so a test
  // that keeps the request can change the record before the download and read what was learnt
  // afterwards.
  RequestInfo Request(const std::string& file, std::int64_t size) {
    auto info = Record(file, file);
    info->size = size;
    return RequestInfo{info, LocalPath(file), server_->Url(BundlePath(file))};
  }
  // Steps the queue (and the frame) until `d` has finished; bounded by real time, since a
  // transfer runs on its own thread.
  bool Finish(const BaseDownloader::Ptr& d) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // The queue is advanced by hand only while no manager exists; otherwise that is left to the
      // manager and Step.
      if (!AssetBundleManager::Existing()) BaseDownloader::UpdateAll();
      Step();
      // Waits for the whole queue to go quiet, not just for d, so a second transfer held at a gate
      // would make this run into the deadline and return false.
      if (d->isDone() && BaseDownloader::ProgressingCount() == 0) return true;
      std::this_thread::yield();
    }
    return false;
  }
  std::unique_ptr<LoopbackServer> server_;
};

}  // namespace

TEST_F(Downloads, FourRunAtOnceInRequestOrder) {
  std::vector<std::string> order;
  std::vector<BaseDownloader::Ptr> all;
  for (char c = 'a'; c <= 'f'; ++c) {
    const std::string file(1, c);
    PutLocal(file, Content(10));  // complete on disk: finishes as soon as it starts
    // file is captured by value because it ends with each turn of the loop, while order outlives
    // the updates that run the callbacks.
    all.push_back(BaseDownloader::DownloadAsync(Request(file, 10), [&order, file](BaseDownloader&) {
      order.push_back(file);
    }));
  }
  // Requests only line up here; nothing starts before the first UpdateAll. That call takes a to d,
  // which finish within it because their files are complete, and leaves two waiting for the next
  // call.
  EXPECT_EQ(BaseDownloader::PreparedCount(), 6u);
  BaseDownloader::UpdateAll();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(BaseDownloader::PreparedCount(), 2u);
  BaseDownloader::UpdateAll();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(BaseDownloader::CachedCount(), 6u);
  // Six files of 10 bytes count in full although nothing was fetched, as the zero hits below
  // confirm.
  EXPECT_EQ(BaseDownloader::TotalDownloadedBytes(), 60);
  // Finished downloads stay cached through the update that ends them and are dropped by the next
  // one, which finds nothing to do. The pointers in all keep their status readable after that.
  BaseDownloader::UpdateAll();
  EXPECT_EQ(BaseDownloader::CachedCount(), 0u) << "an idle queue forgets its addresses";
  for (auto& d : all) EXPECT_EQ(d->status(), RequestStatus::Success);
  EXPECT_EQ(server_->Hits(BundlePath("a")), 0);
  EXPECT_TRUE(Logged("Success to download " + server_->Url(BundlePath("a"))));
}

TEST_F(Downloads, ASecondRequestForAQueuedAddressSharesTheDownload) {
  server_->Put(BundlePath("x"), BundleFile(Content(50)));
  int first = 0, second = 0;
  auto a = BaseDownloader::DownloadAsync(Request("x", 50), [&](BaseDownloader&) { ++first; });
  auto b = BaseDownloader::DownloadAsync(Request("x", 50), [&](BaseDownloader&) { ++second; });
  // The same object is returned, yet each caller's callback still runs exactly once, for a single
  // hit on the server.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(Logged("HttpWebRequestDownloader url " + server_->Url(BundlePath("x")) + " already exist."));
  ASSERT_TRUE(Finish(a));
  EXPECT_EQ(a->status(), RequestStatus::Success) << a->error();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(server_->Hits(BundlePath("x")), 1);
}

// With 100 of 250 bytes on disk the request starts at 99, so the last stored byte is fetched again
// and 151 bytes travel. One byte on disk would make that start 0, and no Range is sent; nor is one
// sent for 300 bytes, more than the record allows. When the server ignores the range and sends all
// 250 bytes, the file must still equal the original, so the answer can't simply be appended.
TEST_F(Downloads, PartialFilesResumeFromTheirLastByte) {
  struct Case {
    const char* name;
    std::size_t onDisk;
    std::int64_t recordSize;
    bool ignoreRange;
    const char* range;
  };
  const auto full = Content(250);
  for (const Case& c : {Case{"resume", 100, 250, false, "bytes=99-"}, Case{"unknown size", 0, 0, false, ""},
                        Case{"range ignored", 100, 250, true, "bytes=99-"}, Case{"longer than expected", 300, 250, false, ""},
                        Case{"one byte", 1, 250, false, ""}}) {
    SCOPED_TRACE(c.name);
    // Gives f100, f0, f100i, f300 and f1, so the two cases with 100 bytes on disk share neither an
    // address nor a local file.
    const std::string file = std::string("f") + std::to_string(c.onDisk) + (c.ignoreRange ? "i" : "");
    auto f = BundleFile(full);
    // Set on the reply itself, since the BundleFile overload for raw bytes turns ranges on, while
    // the overload for a reply passes it through unchanged.
    f.ranges = !c.ignoreRange;
    server_->Put(BundlePath(file), BundleFile(f));
    // A prefix of the file, or (past its end) more than it holds.
    if (c.onDisk > 0) PutLocal(file, Content(c.onDisk));
    RequestInfo request = Request(file, c.recordSize);
    auto d = BaseDownloader::DownloadAsync(request, nullptr);
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d->status(), RequestStatus::Success) << d->error();
    EXPECT_EQ(d->downloadedBytes(), 250);
    EXPECT_EQ(request.assetBundleInfo->size, 250) << "the learnt length is kept in the record";
    EXPECT_EQ(ReadFile(LocalPath(file)), full);
    ASSERT_EQ(nztest::RangesAsked(*server_, file).size(), 1u);
    EXPECT_EQ(nztest::RangesAsked(*server_, file)[0], c.range);
  }
}

// An answer without a length counts as length 0 and fails even when the record says 0, so an
// unknown size can be learnt only from an announced length. An announced 40 against a recorded 60
// fails as well, and an error status shows up in the error text.
TEST_F(Downloads, LengthsMustBeAnnouncedAndMatch) {
  struct Case {
    const char* file;
    std::int64_t recordSize;
    LoopbackServer::Reply served;
    std::string error;
  };
  auto noLength = BundleFile(Content(40));
  noLength.noLength = true;
  auto failing = BundleFile(Content(40));
  failing.status = 503;
  for (const Case& c : {Case{"nolen", 40, noLength, "HttpWebRequestDownloader length 0 mismatch to 40"},
                        Case{"nolen0", 0, noLength, "HttpWebRequestDownloader length 0 mismatch to 0"},
                        Case{"short", 60, BundleFile(Content(40)), "HttpWebRequestDownloader length 40 mismatch to 60"},
                        Case{"busy", 40, failing, "503"}}) {
    SCOPED_TRACE(c.file);
    server_->Put(BundlePath(c.file), BundleFile(c.served));
    auto d = BaseDownloader::DownloadAsync(Request(c.file, c.recordSize), nullptr);
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d->status(), RequestStatus::Failed);
    EXPECT_NE(d->error().find(c.error), std::string::npos) << d->error();
    EXPECT_TRUE(Logged("Unable to download " + server_->Url(BundlePath(c.file)) + " with error "));
  }
  // Nothing was put under this name, so the server answers 404.
  auto missing = BaseDownloader::DownloadAsync(Request("absent", 10), nullptr);
  ASSERT_TRUE(Finish(missing));
  EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();
  EXPECT_TRUE(fs::exists(LocalPath("absent"))) << "the started file stays for a later resume";
  EXPECT_EQ(Logger::GetErrorCode(), ErrorCode::None) << "download failures leave the sticky code alone";
}

TEST_F(Downloads, FilesWithACheckValueMustMatchIt) {
  struct Case {
    const char* file;
    bool served;  // the server's copy is sound (else one byte differs)
    int onDisk;   // 0 none, 1 a sound complete copy, 2 a complete copy with one byte changed
    bool success;
    int hits;
  };
  const auto sound = Content(120);
  auto changed = sound;
  // One byte changes, 0xa7 to 0x58 at index 60, and the length stays 120. The length check
  // therefore passes, and only the check value can tell the two copies apart.
  changed[60] ^= 0xff;
  const auto crc = static_cast<std::uint32_t>(CryptUtils::CRC32(sound));
  // Reading the cases: a sound answer is kept, a changed answer fails, a sound file on disk needs
  // no request, and a changed file on disk costs one request and then succeeds.
  for (const Case& c : {Case{"fetched", true, 0, true, 1}, Case{"tampered", false, 0, false, 1},
                        Case{"kept", true, 1, true, 0}, Case{"spoilt", true, 2, true, 1}}) {
    SCOPED_TRACE(c.file);
    server_->Put(BundlePath(c.file), BundleFile(c.served ? sound : changed));
    if (c.onDisk) PutLocal(c.file, c.onDisk == 1 ? sound : changed);
    RequestInfo request = Request(c.file, 120);
    // Goes into the shared record before the request is queued, so the download sees it.
    request.assetBundleInfo->crc = crc;
    auto d = BaseDownloader::DownloadAsync(request, nullptr);
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d->status() == RequestStatus::Success, c.success) << d->error();
    EXPECT_EQ(server_->Hits(BundlePath(c.file)), c.hits);
    if (c.success) {
      EXPECT_EQ(ReadFile(LocalPath(c.file)), sound);
    } else {
      EXPECT_NE(d->error().find("check value mismatch"), std::string::npos) << d->error();
      EXPECT_FALSE(fs::exists(LocalPath(c.file))) << "a wrong file is not kept for a resume";
    }
    // A spoilt complete copy is fetched again whole, not resumed.
    if (c.hits == 1) {
      EXPECT_EQ(nztest::RangesAsked(*server_, c.file)[0], "");
    }
  }
}

TEST_F(Downloads, AFailedAddressIsQueuedAfreshWhileOthersRun) {
  auto held = BundleFile(Content(20));
  held.gate = "held";
  server_->Put(BundlePath("held"), BundleFile(held));
  auto failing = BundleFile(Content(20));
  failing.status = 500;
  server_->Put(BundlePath("bad"), BundleFile(failing));
  auto slow = BaseDownloader::DownloadAsync(Request("held", 20), nullptr);
  auto bad = BaseDownloader::DownloadAsync(Request("bad", 20), nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Finish can't be used here, because the held transfer keeps ProgressingCount at 1. The loop
  // ends once the failed download has left the running set and only the held one remains.
  while (!(bad->isDone() && BaseDownloader::ProgressingCount() == 1) && std::chrono::steady_clock::now() < deadline) {
    BaseDownloader::UpdateAll();
    std::this_thread::yield();
  }
  ASSERT_EQ(bad->status(), RequestStatus::Failed);
  // The held transfer keeps the queue from going idle, so the failed download is still cached.
  // This is the case in which a new request could wrongly be merged with the finished one.
  EXPECT_EQ(BaseDownloader::CachedCount(), 2u);
  auto retry = BaseDownloader::DownloadAsync(Request("bad", 20), nullptr);
  EXPECT_NE(retry, bad);
  server_->Open("held");
  ASSERT_TRUE(Finish(slow));
  EXPECT_EQ(slow->status(), RequestStatus::Success);
  // The server still answers 500, so the retry isn't expected to succeed; the second hit proves
  // that it was really sent.
  EXPECT_EQ(server_->Hits(BundlePath("bad")), 2);
}

TEST_F(Downloads, TheEngineTransportKeepsBundlesInMemoryAndReportsItsErrors) {
  // Selects the engine transport in place of the HTTP one. Settings merges, so the server's base
  // URL from SetUp is kept.
  Settings({{"ResLoadFrom", 0}});
  Restart();
  StartManager();
  const auto bundle = Bundle({{"a.json", AssetBundleWriter::Text("{}")}});
  server_->Put(BundlePath("mem"), BundleFile(bundle));
  server_->Put(BundlePath("junk"), BundleFile(Content(30)));
  auto good = BaseDownloader::DownloadAsync(Request("mem", 0), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<EngineWebRequestDownloader>(good), nullptr);
  ASSERT_TRUE(Finish(good));
  EXPECT_EQ(good->status(), RequestStatus::Success) << good->error();
  EXPECT_EQ(AssetBundleHelper::CachedNames(), std::vector<std::string>{"mem"});
  // This transport leaves the bundle loaded under its name and writes no local file, unlike the
  // HTTP transport in the tests above.
  EXPECT_FALSE(fs::exists(LocalPath("mem")));

  RequestInfo checked = Request("mem", 0);
  // The changed address and bundle name keep this request apart from the download and the loaded
  // bundle of the first step.
  checked.url += "?again";
  checked.assetBundleInfo->assetBundleName = "checked";
  // Flipping one bit of the true value guarantees a mismatch while the served bundle itself stays
  // valid.
  checked.assetBundleInfo->crc = static_cast<std::uint32_t>(CryptUtils::CRC32(bundle)) ^ 1u;
  auto wrongCrc = BaseDownloader::DownloadAsync(checked, nullptr);
  ASSERT_TRUE(Finish(wrongCrc));
  EXPECT_EQ(wrongCrc->status(), RequestStatus::Failed);

  // The 30 bytes arrive whole but are no bundle, so a completed transfer alone isn't enough for
  // success.
  auto junk = BaseDownloader::DownloadAsync(Request("junk", 0), nullptr);
  ASSERT_TRUE(Finish(junk));
  EXPECT_EQ(junk->status(), RequestStatus::Failed);

  auto missing = BaseDownloader::DownloadAsync(Request("nothing", 0), nullptr);
  ASSERT_TRUE(Finish(missing));
  EXPECT_EQ(missing->error(), "Not found:404    " + server_->Url(BundlePath("nothing")));
}

TEST_F(Downloads, TheByteModeHandsTheBytesToItsHookAndNeedsOne) {
  Settings({{"ResLoadFrom", 0}});
  ResourcesManifest m;
  m.isUsingLRU = true;
  // The manifest has to be on disk before the restart, so that the new run's manager can start up
  // with it.
  WriteManifest(m);
  Restart();
  auto* manager = StartManager();
  ASSERT_TRUE(manager->isReady);
  server_->Put(BundlePath("lru"), BundleFile(Bundle({{"a.json", AssetBundleWriter::Text("{}")}})));
  auto first = BaseDownloader::DownloadAsync(Request("lru", 0), nullptr);
  ASSERT_TRUE(Finish(first));
  // With no hook set the download itself still succeeds; the lack shows only in the sticky error
  // code and the log.
  EXPECT_EQ(first->status(), RequestStatus::Success);
  EXPECT_EQ(Logger::GetErrorCode(), ErrorCode::NotInitialized);
  EXPECT_TRUE(Logged("LRU Module [NOT] initialized, please check!"));

  std::size_t handed = 0;
  std::string handedFile;
  AssetBundleManager::AssetBundleDelegates::OnDownloadedAssetBundle() =
      [&](const std::vector<std::uint8_t>& bytes, const std::string&, const std::string& file) {
        handed = bytes.size();
        handedFile = file;
      };
  RequestInfo second = Request("lru", 0);
  second.url += "?2";
  second.assetBundleInfo->assetBundleName = "lru2";
  auto d = BaseDownloader::DownloadAsync(second, nullptr);
  ASSERT_TRUE(Finish(d));
  EXPECT_GT(handed, 0u);
  // The hook's last argument is the record's file name, lru, and not the bundle name, which was
  // changed to lru2 above.
  EXPECT_EQ(handedFile, "lru");
}

TEST_F(Downloads, CertificatesAreVerified) {
  LoopbackServer tls(LoopbackServer::Tls::On);
  tls.Put("/b", LoopbackServer::Reply::Of("0123456789"));
  // The size matches the ten bytes served, so a length mismatch can't be what makes this fail. No
  // trust is set up for this server, in contrast to the next test, and not one byte may be
  // accepted.
  RequestInfo request = Request("b", 10);
  request.url = tls.Url("/b");
  auto d = BaseDownloader::DownloadAsync(request, nullptr);
  ASSERT_TRUE(Finish(d));
  EXPECT_EQ(d->status(), RequestStatus::Failed);
  EXPECT_EQ(d->downloadedBytes(), 0);
}

TEST_F(Downloads, ARedirectFromHttpsToHttpIsRefused) {
  LoopbackServer tls(LoopbackServer::Tls::On);
  nztest::TempDir dir;
  const std::string ca = dir.path() + "/ca.pem";
  tls.WriteCaPem(ca);
  // The bundle transport has no trust of its own: the policy's extra trust serves it.
  const auto saved = engine::WebRequestPolicy::limits();
  auto trusting = saved;
  trusting.caFile = ca;
  engine::WebRequestPolicy::SetLimits(trusting);
  // The target exists and would serve 20 good bytes over plain HTTP, so the failure can come only
  // from refusing the redirect. The zero hits at the end show that the plain request was never
  // sent.
  server_->Put(BundlePath("down"), BundleFile(Content(20)));
  tls.Put("/up", BundleFile(Content(20)));
  tls.Put("/down", LoopbackServer::Reply::Redirect(server_->Url(BundlePath("down"))));
  struct Case {
    const char* path;
    RequestStatus status;
  };
  // The direct case comes first and shows that the added trust works; without it, a certificate
  // failure could pass for a refused redirect.
  for (const Case& c : {Case{"/up", RequestStatus::Success}, Case{"/down", RequestStatus::Failed}}) {
    SCOPED_TRACE(c.path);
    // Skipping the leading slash turns /up into tlsup, a plain file name for the local copy.
    RequestInfo request = Request(std::string("tls") + (c.path + 1), 20);
    request.url = tls.Url(c.path);
    auto d = BaseDownloader::DownloadAsync(request, nullptr);
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d->status(), c.status) << d->error();
    if (c.status == RequestStatus::Failed) {
      EXPECT_NE(d->error().find(engine::WebRequestPolicy::kDowngradeError), std::string::npos) << d->error();
    }
  }
  // Puts back the limits saved above, so the extra trust doesn't reach later tests.
  engine::WebRequestPolicy::SetLimits(saved);
  EXPECT_EQ(server_->Hits(BundlePath("down")), 0);
}

TEST_F(Downloads, ATransferInFlightEndsWithItsRun) {
  auto held = BundleFile(Content(20));
  held.gate = "held";
  server_->Put(BundlePath("held"), BundleFile(held));
  auto d = BaseDownloader::DownloadAsync(Request("held", 20), nullptr);
  // Starts the transfer, which then waits at the gate, so the restart below meets one that is
  // truly under way.
  BaseDownloader::UpdateAll();
  EXPECT_EQ(d->status(), RequestStatus::Progressing);
  // Gives up the test's own pointer, so that it doesn't keep the downloader alive across the
  // restart.
  d.reset();
  Restart();
  // The next run's queue starts empty; the old transfer is stopped and its thread joined.
  EXPECT_EQ(BaseDownloader::CachedCount(), 0u);
  // Lets the server's held answer go before TearDown destroys the server.
  server_->Open("held");
}
