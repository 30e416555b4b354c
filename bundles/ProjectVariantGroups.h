#pragma once
// Every variant group of the project, and the questions asked of them as a whole.
#include <string>
#include <unordered_map>
#include <vector>

#include "bundles/AssetBundleInfo.h"
#include "bundles/SharedList.h"
#include "bundles/VariantGroup.h"

namespace AssetBundles {

class ProjectVariantGroups {
 public:
  // Asset path to the group covering it, with the keys in the order they were first added.
  struct AssetVariantIndex {
    std::unordered_map<std::string, VariantGroupPtr> groups;
    std::vector<std::string> order;
    void Set(const std::string& path, const VariantGroupPtr& group);
    VariantGroupPtr Find(const std::string& path) const;
    bool Contains(const std::string& path) const { return groups.count(path) > 0; }
  };

  SharedList<VariantGroup> data;

  template <class V>
  void Visit(V& v) {
    v("data", data);
  }

  // The first group with a variant of that name; null when none has one.
  VariantGroupPtr GetGroup(const std::string& variantName) const;
  bool IsEmpty() const;
  bool IsNotEmpty() const { return !IsEmpty(); }
  // False without such a variant or when its group has none switched on; otherwise whether the
  // group's enabled variant bears the name.
  bool IsEnabledVariant(const std::string& variantName) const;
  // Whether any enabled variant lists the bundle among its bundle names.
  bool CheckAssetBundleEnabled(const AssetBundleInfo& info) const;
  // Every variant asset path, then every default asset path, mapped to its group; a later
  // mapping of the same path replaces an earlier one.
  AssetVariantIndex ToAssetVariantDictionary() const;
};

}  // namespace AssetBundles
