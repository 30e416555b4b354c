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
#include "bundles/AssetBundleWriter.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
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

TEST_F(Files, DeleteAllChildKeepsWhatTheMaskNames) {
  const fs::path root = fs::path(dataDir()) / "wipe";
  auto fill = [&] {
    fs::create_directories(root / "sub" / "deeper");
    std::ofstream(root / "sub" / "deeper" / "x.txt") << "x";
    std::ofstream(root / "plain.txt") << "p";
    std::ofstream(root / ".hidden") << "h";
  };
  fill();
  FileHelper::DeleteAllChild(root.string(), FileHelper::Hidden);
  EXPECT_FALSE(fs::exists(root / "plain.txt"));
  EXPECT_FALSE(fs::exists(root / "sub"));  // with its contents
  EXPECT_TRUE(fs::exists(root / ".hidden"));
  EXPECT_TRUE(fs::exists(root));

  fill();
  FileHelper::DeleteAllChild(root.string(), FileHelper::Directory);
  EXPECT_TRUE(fs::exists(root / "sub" / "deeper" / "x.txt"));
  EXPECT_FALSE(fs::exists(root / "plain.txt"));
  EXPECT_FALSE(fs::exists(root / ".hidden"));

  const auto errors = Errors([&] { FileHelper::DeleteAllChild((root / "missing").string(), 0); });
  EXPECT_TRUE(errors.empty());
}

namespace {
class Catcher : public engine::Behaviour {
  NZ_COMPONENT(Catcher, engine::Behaviour)
};
NZ_DEFINE_COMPONENT(Catcher) { (void)t; }
}  // namespace

TEST_F(Files, PackagedTextReadsStayInsideThePackagedFolder) {
  fs::create_directories(fs::path(content_.path()) / "streaming" / "store");
  Write("streaming/store/in.txt", "inside");
  Write("resources/secret.txt", "outside");  // a sibling of the packaged folder
  const std::string outsideAbsolute = content_.path() + "/resources/secret.txt";
  struct Row {
    std::string path, text;
  } rows[] = {
      {"store/in.txt", "inside"},
      {"store/../store/in.txt", "inside"},  // climbs but stays inside
      {"../resources/secret.txt", ""},
      {"store/../../resources/secret.txt", ""},
      {outsideAbsolute, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    std::string text = "x";
    const auto errors = Errors([&] { text = FileHelper::ReadStreamingAssetsFileAllText(r.path); });
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(errors.empty(), !r.text.empty());
    EXPECT_EQ(Resources::ReadStreamingText(r.path).value_or(""), r.text);
  }
  // The routine form refuses the same way and never calls back.
  auto* runner = SceneObject::Create("Runner")->AddComponent<Catcher>();
  std::vector<std::string> got;
  runner->StartRoutine(FileHelper::ReadStreamingAssetsFileAllText("../resources/secret.txt",
                                                                  [&](const std::string& t) { got.push_back(t); }));
  runner->StartRoutine(FileHelper::ReadStreamingAssetsFileAllText("store/in.txt", [&](const std::string& t) { got.push_back(t); }));
  Step(3);
  EXPECT_EQ(got, std::vector<std::string>{"inside"});
}

TEST_F(Files, PackagedTexturesDecodeAndStayInTheirFolder) {
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  const auto png = ImageCodec::EncodePng(pixels.data(), 2, 1);
  Write("streaming/img.png", std::string(png.begin(), png.end()));
  Write("streaming/bad.png", "not an image");
  Write("outside.png", std::string(png.begin(), png.end()));

  Texture2D* texture = FileHelper::ReadStreamingAssetsTexture("img.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 1);
  EXPECT_EQ(texture->GetPixels32()[1].b, 255);
  EXPECT_EQ(FileHelper::ReadTexture(Platform::STREAMING_ASSETS_PATH() + "/img.png"), nullptr);  // not a URL
  Texture2D* bad = texture;
  EXPECT_FALSE(Errors([&] { bad = FileHelper::ReadStreamingAssetsTexture("bad.png"); }).empty());
  EXPECT_EQ(bad, nullptr);
  for (const char* path : {"../outside.png", "/etc/passwd", "a/../../outside.png", "a\\..\\b.png", ""})
    EXPECT_EQ(FileHelper::ReadStreamingAssetsTexture(path), nullptr) << path;

  auto* runner = SceneObject::Create("Reader")->AddComponent<Catcher>();
  std::vector<Texture2D*> got;
  runner->StartRoutine(FileHelper::ReadStreamingAssetsTexture("img.png", [&](Texture2D* t) { got.push_back(t); }));
  runner->StartRoutine(FileHelper::ReadStreamingAssetsTexture("../outside.png", [&](Texture2D* t) { got.push_back(t); }));
  ASSERT_EQ(got.size(), 1u);  // the refused path answers at once
  EXPECT_EQ(got[0], nullptr);
  Step(2);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[1], nullptr);
  EXPECT_EQ(got[1]->width(), 2);
}

TEST_F(Files, LocalBundlePutsItsTemplateInTheScene) {
  Resources::RegisterTemplate("Templates/Crate", [] { return SceneObject::Create("Crate"); });
  const std::string folder = dataDir() + "/bundles";
  fs::create_directories(folder);
  ASSERT_TRUE(AssetBundles::AssetBundleWriter::Write(
      folder + "/crate.bundle", {{"assets/game/crate.prefab", AssetBundles::AssetBundleWriter::Text("Templates/Crate\n")},
                                 {"assets/game/a.json", AssetBundles::AssetBundleWriter::Text("{}")}}));
  std::ofstream(fs::path(dataDir()) / "escape.bundle") << "x";

  auto* runner = SceneObject::Create("Loader")->AddComponent<Catcher>();
  runner->StartRoutine(FileHelper::LoadAssetbundleFromLocal(folder, "crate.bundle"));
  EXPECT_FALSE(Errors([&] { runner->StartRoutine(FileHelper::LoadAssetbundleFromLocal(folder, "../escape.bundle")); }).empty());
  Step(2);
  int crates = 0;
  for (SceneObject* root : Scenes::GetActiveScene()->GetRootGameObjects())
    if (root->name() == "Crate(Clone)") ++crates;
  EXPECT_EQ(crates, 1);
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
