// File helpers: packaged reads, byte writes, path texts, and the application setting's reader
// over sub-game and main resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileHelper.h"
#include "base/Platform.h"
#include "base/SettingReader.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Files : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    contentDir_ = content_.path();
    fs::create_directories(fs::path(content_.path()) / "streaming");
    fs::create_directories(fs::path(content_.path()) / "resources");
    StartEngine(1.0 / 60.0, true);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(fs::path(content_.path()) / relative, std::ios::binary) << text;
  }
  std::vector<std::string> Errors(const std::function<void()>& f) {
    std::vector<std::string> errors;
    auto t = Log::OnMessage().Add([&](const std::string& m, const std::string&, LogType type) {
      if (type == LogType::Error) errors.push_back(m);
    });
    f();
    Log::OnMessage().Remove(t);
    return errors;
  }
  nztest::TempDir content_;
};
}  // namespace

TEST_F(Files, PackagedTextReads) {
  Write("streaming/a.txt", "\xEF\xBB\xBFhello");
  EXPECT_EQ(FileHelper::ReadStreamingAssetsFileAllText("a.txt"), "hello");  // a local read drops the mark
  EXPECT_EQ(FileHelper::ReadFileAllText("file://" + Platform::STREAMING_ASSETS_PATH() + "/a.txt"),
            "\xEF\xBB\xBFhello");  // a URL read keeps it
  std::string text = "x";
  const auto errors = Errors([&] { text = FileHelper::ReadStreamingAssetsFileAllText("missing.txt"); });
  EXPECT_EQ(text, "");
  EXPECT_EQ(errors, std::vector<std::string>{"File not exist at: " + Platform::STREAMING_ASSETS_PATH() + "/missing.txt"});
}

TEST_F(Files, ByteWritesMakeTheFolderAndEmptyTheFile) {
  const std::string path = dataDir() + "/deep/er/file.bin";
  std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
  FileHelper::WriteBytesToFile(path, &bytes, 3);
  EXPECT_EQ(FileHelper::GetFileSize(path), 3);
  FileHelper::WriteBytesToFile(path, nullptr, 0);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(FileHelper::GetFileSize(path), 0);
  const auto errors = Errors([&] { FileHelper::WriteBytesToFile(path, &bytes, 9); });
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(FileHelper::GetFileSize(path), 0);
  // Copying a packaged file by its plain path.
  Write("streaming/b.bin", "abc");
  FileHelper::SyncCopyStreamingAssetsToFile(Platform::STREAMING_ASSETS_PATH() + "/b.bin", dataDir() + "/copy/b.bin");
  EXPECT_EQ(FileHelper::ReadFileAllText(dataDir() + "/copy/b.bin"), "abc");
  EXPECT_EQ(FileHelper::GetFileCrc(dataDir() + "/copy/b.bin"), 0x352441C2u);
}

TEST(FilePaths, Texts) {
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "C:\\p\\Assets\\a\\b.png"), "a/b.png");
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "/x/y.png"), "/x/y.png");
  EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", "/p/Assets"), "");
  EXPECT_EQ(FileHelper::GetPathWithoutExtension("dir.old/file"), "dir");
  EXPECT_EQ(FileHelper::GetPathWithoutExtension("a/b.png"), "a/b");
  EXPECT_EQ(FileHelper::CreateFileName("shot_", 7, ".png", 3), "shot_007.png");
  EXPECT_EQ(FileHelper::CreateFileName("n", 1234, "", 3), "n1234");
  const std::vector<std::string> ext = {".meta"};
  EXPECT_TRUE(FileHelper::IsIgnoreFile("a.meta", &ext));
  EXPECT_FALSE(FileHelper::IsIgnoreFile("a.META", &ext));
  EXPECT_FALSE(FileHelper::IsIgnoreFile("a.meta", nullptr));
}

TEST_F(Files, SettingReaderPrefersTheSubGameAsset) {
  Write("resources/SettingAsset.json", R"({"GameName":"Main"})");
  Write("resources/SubGameSettingAsset.json", R"({"GameName":"Sub"})");
  EXPECT_EQ(BRISEL::SettingReader::Asset()->GameName, "Sub");
}

TEST_F(Files, SettingReaderWithoutAssetLogsOnEveryRead) {
  for (int i = 0; i < 2; ++i) {
    const auto errors = Errors([] { EXPECT_EQ(BRISEL::SettingReader::Asset()->GameName, "GameTemplate"); });
    EXPECT_EQ(errors, std::vector<std::string>{"Resources 资源目录中无法找到 配置文件 -> SettingAsset"});
  }
  Write("resources/SettingAsset.json", R"({"GameName":"Late"})");
  EXPECT_EQ(BRISEL::SettingReader::Asset()->GameName, "Late");
}

TEST(SettingAssetTexts, BaseUrlAndCopyright) {
  BRISEL::SettingAsset s;
  s.ResLoadFrom = BRISEL::SettingAsset::WebResLoadFrom::CDNServer;
  s.DeployTarget = BRISEL::DeployTargetEnum::Brisel;
  s.CDNBaseUrl = "https://cdn";
  s.RootFolder = "root";
  s.BuildTime = "0501";
  EXPECT_EQ(s.GetBaseUrl(), "https://cdn/root/0501/");
  s.RootFolder.clear();
  s.BuildTime.clear();
  EXPECT_EQ(s.GetBaseUrl(), "https://cdn///");
  s.code1 = "1";
  s.code2 = "2";
  s.code3 = "3";
  s.code4 = "4";
  s.code5 = "5";
  s.code6 = "6";
  EXPECT_EQ(s.GetCopyRightString(), "6 3 2\n1 4 5");
}
