// File helpers over the web request: URL reads in each encoding and their 10 s limit on real time,
// the routine forms that wait for their request, copies and textures from a URL, the local reads'
// byte-order marks, the one temporary folder, and which names count as ignored files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "native/BZCaptureHelper.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using engine::LogType;
using Reply = nztest::LoopbackServer::Reply;
using Kind = TextEncoding::Kind;
namespace fs = std::filesystem;

namespace {

// The routine forms have to be started on a component, and this empty one gives the tests
// something to call StartRoutine on.
class Waiter : public engine::Behaviour {
  NZ_COMPONENT(Waiter, engine::Behaviour)
};
NZ_DEFINE_COMPONENT(Waiter) { (void)t; }

// Reads in binary, so bytes such as NUL or a line ending arrive unchanged. A file that can't be
// opened gives an empty string rather than a failure, which is why the tests check for absent
// files with fs::exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class WebFiles : public nztest::EngineFixture {
 protected:
  // Starts the engine first, because the web request system, the log hook and the host object are
  // all set up after it. The hook stores messages of type Error and drops the rest, so a test can
  // count failures exactly without being upset by warnings.
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    engine().System<engine::WebRequestSystem>().SetPollWaitMilliseconds(2);
    token_ = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, LogType type) {
      if (type == LogType::Error) errors_.push_back(m);
    });
    host_ = engine::SceneObject::Create("Host")->AddComponent<Waiter>();
  }
  // The log handler captures this and writes to errors_, so it is taken off before the engine goes
  // down and before the members it uses are destroyed.
  void TearDown() override {
    engine::Log::OnMessage().Remove(token_);
    EngineFixture::TearDown();
  }
  // Steps frames until `f` holds (bounded).
  template <class F>
  bool StepUntil(F f) {
    // The bound turns a routine that never finishes into a failed assertion instead of a hang. The
    // condition is asked once more after the loop, so one that comes true in the very last step
    // still counts.
    for (int i = 0; i < 20000 && !f(); ++i) Step();
    return f();
  }

  nztest::LoopbackServer server_;
  std::vector<std::string> errors_;
  engine::EventToken token_ = 0;
  Waiter* host_ = nullptr;
};

}  // namespace

TEST_F(WebFiles, UrlReadsDecodeInTheGivenEncodingAndKeepTheMark) {
  server_.Put("/text/marked.txt", Reply::Of("\xEF\xBB\xBFhello"));
  server_.Put("/text/latin.txt", Reply::Of("caf\xE9"));
  // Results are UTF-8 whatever the source encoding. The single byte E9 is a letter in Latin-1 and
  // becomes the two bytes C3 A9, while ASCII has nothing above 7F, so the same byte turns into a
  // question mark.
  struct Row {
    std::string path;
    Kind kind;
    std::string text;
  } rows[] = {
      {"/text/marked.txt", Kind::UTF8, "\xEF\xBB\xBFhello"},  // a URL read keeps the mark
      {"/text/latin.txt", Kind::Latin1, "caf\xC3\xA9"},
      {"/text/latin.txt", Kind::ASCII, "caf?"},
  };
  for (const Row& r : rows) EXPECT_EQ(FileHelper::ReadFileAllText(server_.Url(r.path), r.kind), r.text) << r.path;
  EXPECT_EQ(FileHelper::ReadFileAllText(server_.Url("/text/marked.txt")), "\xEF\xBB\xBFhello") << "UTF-8 by default";
  EXPECT_TRUE(errors_.empty());

  EXPECT_EQ(FileHelper::ReadFileAllText(server_.Url("/text/none.txt")), "");
  // The list was empty just above, so a size of one means that one failed read logs one error, not
  // one for the request and another for the decoding.
  EXPECT_EQ(errors_.size(), 1u) << "a failed read is logged";
}

TEST_F(WebFiles, AUrlReadGivesUpAfterTenSecondsOfRealTime) {
  // The server lets real time pass as the request arrives, then answers or never does.
  server_.Route("GET", "/late/(\\d+)", [this](const nztest::LoopbackServer::Request& req) {
    const int tenths = std::stoi(req.matches[1]);
    clock().AdvanceRealtime(tenths / 10.0);
    Reply reply = Reply::Of("in time");
    reply.hang = tenths > 100;
    return reply;
  });
  EXPECT_EQ(FileHelper::ReadFileAllText(server_.Url("/late/95")), "in time");
  EXPECT_EQ(FileHelper::ReadFileAllText(server_.Url("/late/105")), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Request timeout"), std::string::npos) << errors_[0];
  // The texture read is under the same limit and reports giving up as a null pointer, where the
  // text read gives an empty string.
  EXPECT_EQ(FileHelper::ReadTexture(server_.Url("/late/105")), nullptr);
}

TEST_F(WebFiles, RoutineReadsWaitForTheirRequest) {
  Reply held = Reply::Of("caf\xE9");
  // The gate holds the reply on the server until the test opens it by this name, which makes
  // "before the answer" a state the test can stay in for as long as it likes.
  held.gate = "answer";
  server_.Put("/text/held.txt", held);
  std::vector<std::string> got;
  host_->StartRoutine(FileHelper::ReadFileAllText(server_.Url("/text/held.txt"), Kind::Latin1,
                                                  [&](const std::string& t) { got.push_back(t); }));
  // This form names no encoding. Its result below is the lone byte E9, so the text is handed over
  // undecoded, unlike the Latin-1 read of the same reply.
  host_->StartRoutine(FileHelper::ReadFileAllText(server_.Url("/text/held.txt"), [&](const std::string& t) { got.push_back(t); }));
  // Both requests must have reached the server first. Otherwise the ten frames that follow could
  // pass before anything was sent and would prove nothing about waiting.
  ASSERT_TRUE(StepUntil([&] { return server_.Hits("/text/held.txt") == 2; }));
  Step(10);
  EXPECT_TRUE(got.empty()) << "nothing before the answer";
  server_.Open("answer");
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
  // The two requests may finish in either order. Sorting compares bytes as unsigned values, so the
  // text with C3 comes before the one with E9.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"caf\xC3\xA9", "caf\xE9"}));

  // A failed request still calls back, with nothing.
  got.clear();
  host_->StartRoutine(FileHelper::ReadFileAllText(server_.Url("/text/none.txt"), [&](const std::string& t) { got.push_back(t); }));
  ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
  EXPECT_EQ(got[0], "");
}

TEST_F(WebFiles, CopiesGoThroughTheWebRequest) {
  // A plain path becomes a file URL ("file:///" in front of it); one holding "///" is used as is.
  const std::string bytes("\x00\x01\x02packed", 9);
  const std::string source = dataDir() + "/pack/a.bin";
  fs::create_directories(dataDir() + "/pack");
  std::ofstream(source, std::ios::binary) << bytes;
  // The test creates the pack folder but not the copies folder, so the copy has to make the
  // destination's folder itself.
  FileHelper::SyncCopyStreamingAssetsToFile(source, dataDir() + "/copies/a.bin");
  // The data starts with a NUL byte, so a copy that treated it as a C string would come out empty
  // here.
  EXPECT_EQ(ReadAll(dataDir() + "/copies/a.bin"), bytes);
  FileHelper::SyncCopyStreamingAssetsToFile("file://" + source, dataDir() + "/copies/b.bin");
  EXPECT_EQ(ReadAll(dataDir() + "/copies/b.bin"), bytes);
  EXPECT_TRUE(errors_.empty());

  // The prefix goes in front of the whole path, including a leading slash, so an absolute path
  // ends up with four slashes in the logged address.
  const std::string missing = "file:///" + dataDir() + "/pack/none.bin";
  FileHelper::SyncCopyStreamingAssetsToFile(dataDir() + "/pack/none.bin", dataDir() + "/copies/none.bin");
  ASSERT_EQ(errors_.size(), 1u);
  // The search starts at the colon, leaving the reason in front of it free. The message gives the
  // address for both the request and the source, but the destination as the plain path.
  EXPECT_NE(errors_[0].find(":" + missing + " src:" + missing + " dest:" + dataDir() + "/copies/none.bin"), std::string::npos)
      << errors_[0];
  EXPECT_FALSE(fs::exists(dataDir() + "/copies/none.bin"));

  // The routine form writes once its request is done, not within the call that starts it.
  const std::string later = dataDir() + "/copies/c.bin";
  host_->StartRoutine(FileHelper::CopyStreamingAssetsToFile(source, later));
  EXPECT_FALSE(fs::exists(later));
  ASSERT_TRUE(StepUntil([&] { return fs::exists(later); }));
  EXPECT_EQ(ReadAll(later), bytes);

  // The blocking copy above left its error in the list. Without clearing it the wait below would
  // end at once, before the routine had run.
  errors_.clear();
  host_->StartRoutine(FileHelper::CopyStreamingAssetsToFile(dataDir() + "/pack/none.bin", dataDir() + "/copies/d.bin"));
  ASSERT_TRUE(StepUntil([&] { return !errors_.empty(); }));
  EXPECT_NE(errors_[0].find("\nurl:" + missing + "\nsrc :" + missing + "\ndest:" + dataDir() + "/copies/d.bin"),
            std::string::npos)
      << errors_[0];
  EXPECT_FALSE(fs::exists(dataDir() + "/copies/d.bin"));
}

TEST_F(WebFiles, TexturesFromAUrl) {
  // Two pixels of four bytes each in red, green, blue, alpha order: an opaque red one, then an
  // opaque blue one.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  server_.Put("/img/a.png", Reply::Of(engine::ImageCodec::EncodePng(pixels.data(), 2, 1)));
  engine::Texture2D* now = FileHelper::ReadTexture(server_.Url("/img/a.png"));
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->width(), 2);
  std::vector<engine::Texture2D*> got;
  host_->StartRoutine(FileHelper::ReadTexture(server_.Url("/img/a.png"), [&](engine::Texture2D* t) { got.push_back(t); }));
  ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
  ASSERT_NE(got[0], nullptr);
  // Blue in the second pixel shows that both the channel order and the order along the row survive
  // the encoding and the download.
  EXPECT_EQ(got[0]->GetPixels32()[1].b, 255);
}

TEST_F(WebFiles, LocalReadsHonourTheByteOrderMark) {
  const std::string dir = dataDir() + "/texts";
  fs::create_directories(dir);
  // The two rows with NUL bytes pass their length explicitly, since a plain literal would end at
  // the first NUL. The be.txt row also holds a surrogate pair, which must come out as one
  // four-byte UTF-8 sequence.
  struct Row {
    const char* name;
    std::string bytes;
    Kind kind;
    std::string text;
  } rows[] = {
      {"utf8.txt", "\xEF\xBB\xBFhi", Kind::ASCII, "hi"},                 // the mark wins over the given encoding
      {"le.txt", std::string("\xFF\xFEh\0\xE9\0", 6), Kind::UTF8, "h\xC3\xA9"},
      {"be.txt", std::string("\xFE\xFF\0h\xD8\x3D\xDE\x00", 8), Kind::UTF8, "h\xF0\x9F\x98\x80"},
      {"plain.txt", "caf\xE9", Kind::Latin1, "caf\xC3\xA9"},
  };
  for (const Row& r : rows) {
    std::ofstream(dir + "/" + r.name, std::ios::binary) << r.bytes;
    EXPECT_EQ(FileHelper::ReadFileAllText(dir + "/" + r.name, r.kind), r.text) << r.name;
  }
}

TEST_F(WebFiles, OneTemporaryFolderUnderTheDataFolder) {
  const std::string folder = FileHelper::GetTemporaryFolderPath();
  EXPECT_EQ(folder, engine::Resources::persistentDataPath() + "/Temp/");
  // Asking for the path also creates the folder, as nothing else in this test makes it. The path
  // ends in a slash, so callers can append a file name directly.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(BZCaptureHelper::GetTemporaryFolderPath(), folder) << "captures share it";
}

TEST(IgnoredFiles, TheExtensionWithItsDotMatchesExactly) {
  const std::vector<std::string> ignored = {".meta", ".tmp"};
  // The extension runs from the last dot of the last path part. A dot in a folder name doesn't
  // count, case matters, and a bare ".meta" is all extension, unlike std::filesystem, where such a
  // name has an empty one.
  struct Row {
    const char* name;
    bool ignored;
  } rows[] = {
      {"a.meta", true},       {".meta", true},         {"folder/.meta", true},    {"b.png.meta", true},
      {"a.META", false},      {"a.meta.png", false},   {"folder.meta/a", false},  {"a", false},
      {"a.tmp", true},        {"a.", false},
  };
  for (const Row& r : rows) EXPECT_EQ(FileHelper::IsIgnoreFile(r.name, &ignored), r.ignored) << r.name;
  // A null list means that nothing is ignored.
  EXPECT_FALSE(FileHelper::IsIgnoreFile("a.meta", nullptr));

  // A copy of a folder leaves the ignored files behind, a bare ".meta" among them.
  nztest::TempDir from, to;
  for (const char* n : {"keep.png", "keep.png.meta", ".meta"}) std::ofstream(from.path() + "/" + n) << n;
  FileHelper::CopyDirectoryAllChildren(from.path(), to.path() + "/out", &ignored, nullptr, true);
  std::vector<std::string> copied;
  for (const auto& e : fs::directory_iterator(to.path() + "/out")) copied.push_back(e.path().filename().string());
  // With a single survivor expected, the unspecified order of a directory iteration can't affect
  // the comparison.
  EXPECT_EQ(copied, std::vector<std::string>{"keep.png"});
}
