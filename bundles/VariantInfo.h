#pragma once
// One variant of a group: the assets and bundles that stand in for the defaults while it is on.
#include <string>
#include <vector>

namespace AssetBundles {

class VariantInfo {
 public:
  std::string variantName;
  bool isEnable = false;
  std::vector<std::string> assets;
  std::vector<std::string> assetBundleNames;

  template <class V>
  void Visit(V& v) {
    v("variantName", variantName);
    v("isEnable", isEnable);
    v("assets", assets);
    v("assetBundleNames", assetBundleNames);
  }

  // "Variant : <name>    isEnable : True|False"
  std::string ToString() const;
};

}  // namespace AssetBundles
