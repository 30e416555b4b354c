/*
 * Builds a fresh content folder for each test, starts an engine on it and gives tests the means to
 * fill the content and data folders. settings_ gathers the application settings in memory and is
 * written out whole before the engine starts, so a change reaches the engine through Settings and
 * then Restart. The makers of bundles, sounds and images return bytes, and WriteFile puts bytes
 * under the shipped, local or resources path.
 */
#include "BundleFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavCodec.h"
#include "engine/net/Network.h"
#include "engine/render/ImageCodec.h"

namespace nztest {

namespace fs = std::filesystem;

void BundleFixture::SetUp() {
  content_ = std::make_unique<TempDir>();
  fs::create_directories(content_->path() + "/resources");
  fs::create_directories(content_->path() + "/streaming");
  contentDir_ = content_->path();
  settings_ = {{"isLoadFromAssetBundle", true}, {"GameName", "Demo"}, {"IsClearCache", false},
               {"ResLoadFrom", 1}, {"LocalBaseUrl", "http://127.0.0.1:9"}, {"RootFolder", "cdn"},
               {"BuildTime", "1"}};
  // An empty argument merges nothing, so this writes the defaults above as they stand, ahead of
  // the first engine start.
  Settings({});
  engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Added before StartEngine, so start-up messages land in logs_ too.
  logToken_ = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType) {
    logs_.push_back(m);
  });
  StartEngine(1.0 / 60.0, true);
}

void BundleFixture::TearDown() {
  StopEngine();
  // The listener captures this fixture and must go before it does, but only after StopEngine, so
  // that shutdown messages are still kept.
  engine::Log::OnMessage().Remove(logToken_);
  engine::Network::SetReachabilityOverride(std::nullopt);
}

void BundleFixture::Settings(const nlohmann::json& fields) {
  // A repeated key is replaced and the others stay: setting LocalBaseUrl and later ResLoadFrom
  // leaves both in the file.
  for (auto it = fields.begin(); it != fields.end(); ++it) settings_[it.key()] = it.value();
  std::ofstream(ResourcesDir() + "/SettingAsset.json", std::ios::trunc) << settings_.dump();
}

void BundleFixture::Restart() {
  StopEngine();
  StartEngine(1.0 / 60.0, true);
}

std::string BundleFixture::ShippedPath(const std::string& file) const {
  return content_->path() + "/streaming/AssetBundle/demo/" + file;
}

std::string BundleFixture::LocalPath(const std::string& file) {
  return dataDir() + "/AssetBundle/demo/" + file;
}

void BundleFixture::WriteManifest(const AssetBundles::ResourcesManifest& manifest) {
  manifest.SaveJson(ResourcesDir() + "/ResourcesManifest.cfg");
}

void BundleFixture::WriteResource(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) {
  WriteFile(ResourcesDir() + "/" + relativePath, bytes);
}

std::vector<std::uint8_t> BundleFixture::Bundle(const AssetBundles::AssetBundleWriter::Entries& entries) {
  auto bytes = AssetBundles::AssetBundleWriter::Pack(entries);
  // EXPECT is used because ASSERT can't appear in a function that returns a value; a failed Pack
  // marks the test as failed and yields no bytes.
  EXPECT_TRUE(bytes.has_value());
  return bytes ? *bytes : std::vector<std::uint8_t>();
}

void BundleFixture::Ship(const std::string& file, const AssetBundles::AssetBundleWriter::Entries& entries) {
  WriteFile(ShippedPath(file), Bundle(entries));
}

void BundleFixture::PutLocal(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  WriteFile(LocalPath(file), bytes);
}

void BundleFixture::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> BundleFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  return {s.begin(), s.end()};
}

AssetBundles::AssetBundleInfoPtr BundleFixture::Record(const std::string& name, const std::string& file,
                                                       std::vector<std::string> assets,
                                                       std::vector<std::string> dependencies) {
  auto info = std::make_shared<AssetBundles::AssetBundleInfo>();
  info->assetBundleName = name;
  info->fileName = file;
  info->assets = std::move(assets);
  info->dependencies = std::move(dependencies);
  return info;
}

std::vector<std::uint8_t> BundleFixture::Wav(float seconds) {
  return engine::WavCodec::Encode(engine::AudioSynth::Tone(440.0f, seconds));
}

std::vector<std::uint8_t> BundleFixture::Png(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
  return engine::ImageCodec::EncodePng(rgba.data(), width, height, 4);
}

AssetBundles::AssetBundleManager* BundleFixture::StartManager() {
  auto* manager = AssetBundles::AssetBundleManager::Instance();
  EXPECT_NE(manager, nullptr);
  if (!manager) return nullptr;
  engine::Ref<AssetBundles::AssetBundleManager> ref(manager);
  // ref is tested before isLaunching is read, so an empty ref is not followed; the wait then runs
  // out after 600 frames and fails the test.
  EXPECT_TRUE(StepUntil([ref] { return ref && !ref->isLaunching; }, 600));
  return ref.get();
}

bool BundleFixture::Logged(const std::string& part) const {
  // Matches part of a line, among all lines since SetUp, so those from before a Restart count as
  // well.
  for (const auto& line : logs_)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace nztest
