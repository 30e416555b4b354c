#pragma once
// One content bundle of the manifest: what it holds, what it needs, and how large it should be.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AssetBundles {

class AssetBundleInfo {
 public:
  std::string assetBundleName;
  std::string fileName;
  std::vector<std::string> assets;
  std::vector<std::string> scenes;
  // Every bundle this one needs, direct or indirect; loading does not follow them further.
  std::vector<std::string> dependencies;
  std::uint32_t crc = 0;
  // Expected file length; 0 while unknown (a download fills it in).
  std::int64_t size = 0;
  bool isPreload = false;
  // Identity of the loaded bundle remembered by the bundle cache; 0 when none. Not stored.
  std::int32_t hashCode = 0;

  template <class V>
  void Visit(V& v) {
    v("assetBundleName", assetBundleName);
    v("fileName", fileName);
    v("assets", assets);
    v("scenes", scenes);
    v("dependencies", dependencies);
    v("crc", crc);
    v("size", size);
    v("isPreload", isPreload);
  }

  // "\n<name>\nsize: <size>\ncrc : <CRC in hex>\nPreload: True|False", for log lines.
  std::string ToString() const;
};

using AssetBundleInfoPtr = std::shared_ptr<AssetBundleInfo>;

}  // namespace AssetBundles
