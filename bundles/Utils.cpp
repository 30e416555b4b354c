/*
 * Builds the paths and addresses of bundle files and looks after the folder of local copies. The
 * helpers are joined from one another (root folder, game folder, file name), so packaged, local
 * and downloaded files share one layout. The version text and the warning flag live in one per-run
 * state; the version also names the stored preference by which ClearObsoleteCache knows that its
 * work is done.
 */
#include "bundles/Utils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/ApplicationVersion.h"
#include "base/FileHelper.h"
#include "base/PerRun.h"
#include "base/Platform.h"
#include "base/SettingReader.h"
#include "bundles/Logger.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/RelativePath.h"
#include "engine/core/Strings.h"

namespace AssetBundles {

namespace fs = std::filesystem;

namespace {

struct Statics {
  std::string version = kApplicationVersion;
  bool warnedNoFolder = false;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

// Runs of "/" in the path part of an address become one, so empty setting parts leave no "//".
std::string CollapseSlashes(const std::string& url) {
  const auto scheme = url.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  std::string out = url.substr(0, start);
  for (std::size_t i = start; i < url.size(); ++i) {
    if (url[i] == '/' && !out.empty() && out.back() == '/' && out.size() > start) continue;
    out += url[i];
  }
  return out;
}

}  // namespace

bool Utils::hasInput() { return false; }

std::string Utils::INITIAL_PATH() { return Platform::STREAMING_ASSETS_PATH() + "/AssetBundle"; }

std::string Utils::LOCAL_RES_PATH() { return Platform::PERSISTENT_DATA_PATH() + "/AssetBundle"; }

std::string Utils::LOCAL_CACHE_PATH() { return LOCAL_RES_PATH() + "/Cache"; }

const std::vector<std::string>& Utils::MAIN_CONFIG_NAME_ARRAY() {
  static const std::vector<std::string> names{"AssetBundle", "ResourcesManifest.cfg"};
  return names;
}

std::string Utils::ApplicationVersion() { return S().version; }

// A new text also changes IsCacheClearedKey, so ClearObsoleteCache can wipe once more.
void Utils::SetApplicationVersion(std::string version) { S().version = std::move(version); }

std::string Utils::IsCacheClearedKey() { return "IsCleared_" + ApplicationVersion(); }

std::string Utils::GameFolderName() {
  std::string name = engine::Strings::ToLower(BRISEL::SettingReader::Asset()->GameName);
  // A safe relative path may still have several segments, so a slash is refused separately: the
  // name must be a single folder.
  if (!IsSafeFileName(name) || name.find('/') != std::string::npos) {
    engine::Log::Error("The game name '" + name + "' is no folder name; bundles use gametemplate");
    return "gametemplate";
  }
  return name;
}

std::string Utils::GetInitialFileFullName(const std::string& file) {
  return INITIAL_PATH() + "/" + GameFolderName() + "/" + file;
}

std::string Utils::GetFileFullName(const std::string& file) {
  return LOCAL_RES_PATH() + "/" + GameFolderName() + "/" + file;
}

std::string Utils::GetDownloadUrl(const std::string& file) {
  const auto* setting = BRISEL::SettingReader::Asset();
  // This source reads the packaged files, so the base address is not used and the result skips the
  // slash clean-up.
  if (setting->ResLoadFrom == BRISEL::SettingAsset::WebResLoadFrom::LocalStreamingAssets)
    return "file://" + GetInitialFileFullName(file);
  return CollapseSlashes(setting->GetBaseUrl() + "/" + GameFolderName() + "/" + file);
}

bool Utils::IsSafeFileName(const std::string& file) { return engine::RelativePath::IsSafe(file); }

bool Utils::HasLocalFolder() {
  if (!Platform::PERSISTENT_DATA_PATH().empty()) return true;
  Statics& s = S();
  if (!s.warnedNoFolder) {
    s.warnedNoFolder = true;
    engine::Log::Error("No writable folder: local content bundles are off");
  }
  return false;
}

void Utils::ClearObsoleteCache() {
  if (!BRISEL::SettingReader::Asset()->IsClearCache) return;
  if (engine::Prefs::GetInt(IsCacheClearedKey(), 0) != 0) return;
  // Must come before the path is built: with an empty root LOCAL_RES_PATH is "/AssetBundle", which
  // would be deleted from the file system's root. Leaving here does not set the key, so a later
  // call tries again.
  if (!HasLocalFolder()) return;
  std::error_code ec;
  // This is the folder above the game folder, so the wipe takes every game's copies and the Cache
  // folder with it.
  const std::string folder = LOCAL_RES_PATH();
  const bool exists = fs::exists(folder, ec);
  Logger::Log("Delete cached assetbundle: {}", exists ? "True" : "False");
  if (exists) {
    fs::remove_all(folder, ec);
    if (ec) engine::Log::Error("Cannot delete " + folder + ": " + ec.message());
  }
  // Set even when there was no folder to delete; otherwise the next start would wipe what had been
  // downloaded since.
  engine::Prefs::SetInt(IsCacheClearedKey(), 1);
  engine::Prefs::Save();
}

// The name is taken by value so that the routine owns it while it is suspended.
engine::Routine Utils::StartCopyInitialFile(std::string fileName) {
  std::string source = GetInitialFileFullName(fileName);
  std::string destination = GetFileFullName(fileName);
  engine::Routine copy = FileHelper::CopyStreamingAssetsToFile(std::move(source), std::move(destination));
  co_await std::move(copy);
}

}  // namespace AssetBundles
