#pragma once
// The memory cache of loaded bundles for the run, by bundle name and by the bundle's identity,
// and the loads that fill it from local files or from bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "bundles/AssetBundle.h"
#include "bundles/AssetBundleInfo.h"

namespace AssetBundles {

class AssetBundleHelper {
 public:
  // A cached bundle of the record; without one, the first cached bundle holding `assetName`
  // (when given). Null otherwise.
  static AssetBundle* GetCachedAssetBundle(AssetBundleInfo& info, const std::string& assetName);
  // Ignores a null bundle.
  static void CacheAssetBundle(AssetBundle* bundle, const std::string& name);
  // Forgets the bundle, clears its record's identity and unloads it.
  static void DisposeAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects);
  // From the cache or the local file (copied from the shipped bundles first when missing).
  static AssetBundle* LoadAssetBundle(AssetBundleInfo& info, const std::string& assetName);
  static AssetBundle* GetFromCacheOrFromFile(AssetBundleInfo& info);
  // A file shorter than the record's size (an unfinished download) is never loaded.
  static AssetBundle* CreateFromFile(AssetBundleInfo& info, const std::string& filePath);
  static AssetBundle* CreateFromMemory(AssetBundleInfo& info, std::vector<std::uint8_t> bytes);

  // The cached bundle names, in the order they were cached.
  static std::vector<std::string> CachedNames();
};

}  // namespace AssetBundles
