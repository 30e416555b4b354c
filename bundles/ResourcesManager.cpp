/*
 * Does the path work behind the load templates: it normalises the bundle base path once and finds
 * the template or built-in file that a lower-case path stands for. Matching lowers only the
 * registered or on-disk names, so callers must pass text that is already lower case.
 */
#include "bundles/ResourcesManager.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "bundles/Logger.h"
#include "bundles/Utils.h"
#include "engine/core/Strings.h"

namespace AssetBundles {

namespace fs = std::filesystem;

namespace {

struct Statics {
  std::optional<std::string> basePath;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

// Keeps empty pieces, so there is at least one entry: "audio/click" gives "audio" and "click", and
// "" gives one empty string.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return out;
    start = slash + 1;
  }
}

}  // namespace

std::string ResourcesManager::Lower(const std::string& text) {
  return engine::Strings::ToLower(text);
}

bool ResourcesManager::BundlesEnabled() { return BRISEL::SettingReader::Asset()->isLoadFromAssetBundle; }

bool ResourcesManager::UsesBundles(AssetBundleManager* manager) {
  return manager && manager->isReady && !manager->ResourcesManifest()->assetBundleInfos.empty();
}

std::string ResourcesManager::BASE_PATH() {
  Statics& s = S();
  // The first call fixes the path; a base path changed in the manifest afterwards is not picked
  // up.
  if (s.basePath) return *s.basePath;
  AssetBundleManager* manager = AssetBundleManager::Existing();
  auto manifest = manager ? manager->ResourcesManifest() : ResourcesManifest::Instance();
  std::string path = Lower(manifest->assetBundleLocateBasePath);
  path = engine::Strings::ReplaceAll(path, "\\", "/");
  // Backslashes are turned first, so a doubled one collapses here too.
  path = engine::Strings::ReplaceAll(path, "//", "/");
  // A wrong root is only logged, as NotDefined; the path is still completed, stored and returned.
  if (path.rfind("assets", 0) != 0) Logger::LogError("根路径设置错误，资源不能加载！：{}", path);
  if (path.empty() || path.back() != '/') path += '/';
  s.basePath = path;
  return path;
}

bool ResourcesManager::IsInsideResources(const std::string& path) { return Utils::IsSafeFileName(path); }

std::string ResourcesManager::ResolveTemplate(const std::string& lowerPath) {
  if (engine::Resources::HasTemplate(lowerPath)) return lowerPath;
  for (const auto& name : engine::Resources::TemplatePaths())
    if (Lower(name) == lowerPath) return name;
  return {};
}

std::string ResourcesManager::ResolveResourceFile(const std::string& lowerPath, bool json) {
  const fs::path root = fs::path(engine::Resources::contentRoot()) / "resources";
  const std::vector<std::string> segments = Segments(lowerPath);
  fs::path folder = root;
  std::string real;
  std::error_code ec;
  // Walks one folder per segment, leaving the last segment for the file search. An empty segment,
  // as from a leading slash, matches no folder and ends the search with an empty result.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    std::string found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec) && Lower(it->path().filename().string()) == segments[i]) {
        found = it->path().filename().string();
        break;
      }
    if (found.empty()) return {};
    folder /= found;
    real += found + "/";
  }
  const std::string& last = segments.back();
  std::string match;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path file = it->path().filename();
    const std::string ext = Lower(file.extension().string());
    const std::string stem = file.stem().string();
    // With or without its extension the name matches: "audio/click" and "audio/click.wav" both
    // find Audio/Click.wav and give "Audio/Click".
    const bool named = Lower(stem) == last || Lower(file.string()) == last;
    if (!named) continue;
    if (json) {
      if (ext == ".json") return real + stem;
      continue;
    }
    // A settings file of the same name gives way to the asset's own file.
    if (ext != ".json") return real + stem;
    // Directory order is unspecified, so the ".json" match is only held back while the scan goes
    // on looking for another file.
    if (match.empty()) match = real + stem;
  }
  return match;
}

}  // namespace AssetBundles
