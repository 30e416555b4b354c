#pragma once
// What one download fetches: the bundle's record, where the file goes, and the address (also the
// key that removes duplicate requests).
#include <string>

#include "bundles/AssetBundleInfo.h"

namespace AssetBundles {

struct RequestInfo {
  AssetBundleInfoPtr assetBundleInfo;
  std::string savePath;
  std::string url;
};

}  // namespace AssetBundles
