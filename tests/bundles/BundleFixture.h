#pragma once
// A headless engine with its own content folder (settings, manifest, shipped bundles) and data
// folder (local bundles, preferences), and small makers of manifests and bundle files.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bundles/AssetBundleInfo.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/AssetBundleWriter.h"
#include "bundles/ResourcesManifest.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace nztest {

// Where the loopback server keeps a bundle file of the game "Demo".
inline std::string BundlePath(const std::string& file) { return "/cdn/1/demo/" + file; }
// A bundle file as a bundle server answers it: ranges honoured.
inline LoopbackServer::Reply BundleFile(const std::vector<std::uint8_t>& bytes) {
  LoopbackServer::Reply r = LoopbackServer::Reply::Of(bytes);
  r.ranges = true;
  return r;
}
inline LoopbackServer::Reply BundleFile(LoopbackServer::Reply reply) { return reply; }
// The Range header of every request for a bundle file ("" for none), in order.
inline std::vector<std::string> RangesAsked(const LoopbackServer& server, const std::string& file) {
  std::vector<std::string> out;
  for (const auto& r : server.RequestsTo(BundlePath(file))) out.push_back(r.Header("Range"));
  return out;
}

class BundleFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Merges into the application setting (bundles on, game "Demo", HTTP transport by default) and
  // writes it; takes effect from the next engine start.
  void Settings(const nlohmann::json& fields);
  void Restart();

  std::string ResourcesDir() const { return content_->path() + "/resources"; }
  std::string ShippedPath(const std::string& file) const;
  std::string LocalPath(const std::string& file);
  void WriteManifest(const AssetBundles::ResourcesManifest& manifest);
  void WriteResource(const std::string& relativePath, const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> Bundle(const AssetBundles::AssetBundleWriter::Entries& entries);
  void Ship(const std::string& file, const AssetBundles::AssetBundleWriter::Entries& entries);
  void PutLocal(const std::string& file, const std::vector<std::uint8_t>& bytes);
  static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> ReadFile(const std::string& path);

  static AssetBundles::AssetBundleInfoPtr Record(const std::string& name, const std::string& file,
                                                 std::vector<std::string> assets = {},
                                                 std::vector<std::string> dependencies = {});
  static std::vector<std::uint8_t> Wav(float seconds = 0.05f);
  static std::vector<std::uint8_t> Png(int width, int height);

  // Makes the manager and steps until its start-up has ended (bounded).
  AssetBundles::AssetBundleManager* StartManager();
  // Steps until `done` holds (bounded); false when it never did.
  template <class F>
  bool StepUntil(F done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Engine log lines of this test.
  bool Logged(const std::string& part) const;
  std::vector<std::string> logs_;

 private:
  std::unique_ptr<TempDir> content_;
  nlohmann::json settings_;
  engine::EventToken logToken_{};
};

}  // namespace nztest
