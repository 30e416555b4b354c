#pragma once
// Alternative versions of the same content, of which one is switched on at a time.
#include <memory>
#include <string>
#include <vector>

#include "bundles/VariantInfo.h"

namespace AssetBundles {

class VariantGroup {
 public:
  std::string groupName;
  std::vector<VariantInfo> variants;
  std::vector<std::string> defaultAssets;

  template <class V>
  void Visit(V& v) {
    v("groupName", groupName);
    v("variants", variants);
    v("defaultAssets", defaultAssets);
  }

  // The first variant switched on; null when none is.
  const VariantInfo* GetEnabledVariant() const;
  bool Contains(const std::string& name) const;
  // "VariantGroup : <group name>"
  std::string ToString() const;
};

using VariantGroupPtr = std::shared_ptr<VariantGroup>;

}  // namespace AssetBundles
