// The bundle manifest as a server or a package delivers it, read and indexed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "bundles/ResourcesManifest.h"
#include "engine/core/JsonRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AssetBundles::ResourcesManifest manifest;
  if (!engine::JsonRecord::FromText(text, manifest)) return 0;
  // Runs before the loop, so the queries below see a manifest that has been through its own load
  // step.
  manifest.OnLoaded();
  for (const auto& info : manifest.assetBundleInfos) {
    // Parsed text can leave null entries in the list, and the calls below dereference info.
    if (!info) continue;
    manifest.ExecuteBuild(info);
    (void)manifest.CheckValid(*info);
    (void)manifest.GetAssetBundleCRC(info->assetBundleName);
  }
  return 0;
}
