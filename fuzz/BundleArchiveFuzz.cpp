// The bundle archive reader on downloaded bytes: opening, listing and reading every entry.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzEngine.h"
#include "bundles/AssetBundle.h"
#include "engine/core/Object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nzfuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AssetBundles::AssetBundle* bundle = AssetBundles::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size), 0);
  // Bytes that are no archive end here; a null bundle is an ordinary result.
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->ReadEntry(bundle->FindEntry(name));
  (void)bundle->GetAllScenePaths();
  // The engine lives for the whole run, so each input gives its bundle back before the next one is
  // loaded.
  bundle->Unload(true);
  return 0;
}
