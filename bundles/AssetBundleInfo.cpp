#include "bundles/AssetBundleInfo.h"

#include <fmt/format.h>

namespace AssetBundles {

std::string AssetBundleInfo::ToString() const {
  return fmt::format("\n{}\nsize: {}\ncrc : {:X}\nPreload: {}", assetBundleName, size, crc, isPreload ? "True" : "False");
}

}  // namespace AssetBundles
