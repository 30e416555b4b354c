#include "bundles/AssetBundleHelper.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "base/FileHelper.h"
#include "base/PerRun.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/Logger.h"
#include "bundles/Utils.h"
#include "engine/core/Log.h"

namespace AssetBundles {

namespace fs = std::filesystem;

namespace {

struct Statics {
  // Insertion order matters for the lookup by asset name.
  std::vector<std::pair<std::string, engine::Ref<AssetBundle>>> byName;
  std::map<std::int32_t, engine::Ref<AssetBundle>> byIdentity;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

std::vector<std::pair<std::string, engine::Ref<AssetBundle>>>::iterator FindName(const std::string& name) {
  auto& list = S().byName;
  return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}

}  // namespace

AssetBundle* AssetBundleHelper::GetCachedAssetBundle(AssetBundleInfo& info, const std::string& assetName) {
  Statics& s = S();
  if (info.hashCode != 0) {
    if (auto it = s.byIdentity.find(info.hashCode); it != s.byIdentity.end()) {
      if (AssetBundle* bundle = it->second.get()) return bundle;
      s.byIdentity.erase(it);
    }
  }
  if (auto it = FindName(info.assetBundleName); it != s.byName.end()) {
    if (AssetBundle* bundle = it->second.get()) {
      s.byIdentity[bundle->GetHashCode()] = bundle;
      info.hashCode = bundle->GetHashCode();
      return bundle;
    }
    // Released behind the cache's back.
    s.byName.erase(it);
  }
  if (assetName.empty()) return nullptr;
  for (const auto& [name, ref] : s.byName)
    if (AssetBundle* bundle = ref.get(); bundle && bundle->Contains(assetName)) return bundle;
  return nullptr;
}

void AssetBundleHelper::CacheAssetBundle(AssetBundle* bundle, const std::string& name) {
  if (!bundle) return;
  if (auto it = FindName(name); it != S().byName.end()) {
    it->second = bundle;
    return;
  }
  S().byName.emplace_back(name, bundle);
}

void AssetBundleHelper::DisposeAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects) {
  if (!bundle) return;
  const std::string name = bundle->bundleName();
  if (auto it = FindName(name); it != S().byName.end()) S().byName.erase(it);
  S().byIdentity.erase(bundle->GetHashCode());
  if (AssetBundleManager* manager = AssetBundleManager::Existing())
    if (AssetBundleInfoPtr info = manager->ResourcesManifest()->GetAssetBundleInfo(name)) info->hashCode = 0;
  bundle->Unload(unloadAllLoadedObjects);
}

AssetBundle* AssetBundleHelper::LoadAssetBundle(AssetBundleInfo& info, const std::string& assetName) {
  if (info.assetBundleName.empty()) return nullptr;
  if (AssetBundle* cached = GetCachedAssetBundle(info, assetName)) return cached;
  if (!Utils::IsSafeFileName(info.fileName)) {
    Logger::LogError("The bundle '{}' has a file name outside the bundle folder: '{}'", info.assetBundleName,
                     info.fileName);
    return nullptr;
  }
  if (!Utils::HasLocalFolder()) return nullptr;
  const std::string local = Utils::GetFileFullName(info.fileName);
  std::error_code ec;
  if (!fs::exists(local, ec)) {
    // Blocks this frame until the shipped copy is in place.
    FileHelper::SyncCopyStreamingAssetsToFile(Utils::GetInitialFileFullName(info.fileName), local);
    if (!fs::exists(local, ec)) return nullptr;
  }
  AssetBundle* bundle = CreateFromFile(info, local);
  if (bundle) bundle->SetName(info.assetBundleName);
  return bundle;
}

AssetBundle* AssetBundleHelper::GetFromCacheOrFromFile(AssetBundleInfo& info) {
  if (AssetBundle* cached = GetCachedAssetBundle(info, std::string())) return cached;
  return LoadAssetBundle(info, std::string());
}

AssetBundle* AssetBundleHelper::CreateFromFile(AssetBundleInfo& info, const std::string& filePath) {
  std::error_code ec;
  if (!fs::is_regular_file(filePath, ec)) return nullptr;
  const auto length = static_cast<std::int64_t>(fs::file_size(filePath, ec));
  if (ec || length < info.size) return nullptr;
  // A size of 0 is unknown, so only a known size can be exceeded.
  if (info.size > 0 && length > info.size)
    Logger::LogError(ErrorCode::NotDefined, "Download size larger than should be! : " + info.assetBundleName);
  AssetBundle* bundle = AssetBundle::LoadFromFile(filePath);
  if (!bundle) return nullptr;
  bundle->SetName(info.assetBundleName);
  CacheAssetBundle(bundle, info.assetBundleName);
  return bundle;
}

AssetBundle* AssetBundleHelper::CreateFromMemory(AssetBundleInfo& info, std::vector<std::uint8_t> bytes) {
  if (AssetBundle* cached = GetCachedAssetBundle(info, std::string())) return cached;
  AssetBundle* bundle = AssetBundle::LoadFromMemory(std::move(bytes), info.crc);
  if (!bundle) return nullptr;
  bundle->SetName(info.assetBundleName);
  CacheAssetBundle(bundle, info.assetBundleName);
  return bundle;
}

std::vector<std::string> AssetBundleHelper::CachedNames() {
  std::vector<std::string> names;
  for (const auto& [name, ref] : S().byName)
    if (ref) names.push_back(name);
  return names;
}

}  // namespace AssetBundles
