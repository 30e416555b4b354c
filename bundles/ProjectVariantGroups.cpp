/*
 * Answers variant questions by scanning the groups in list order on each call, and flattens their
 * asset paths into an index for lookups by path. Null groups are skipped throughout.
 */
#include "bundles/ProjectVariantGroups.h"

#include <algorithm>

namespace AssetBundles {

void ProjectVariantGroups::AssetVariantIndex::Set(const std::string& path, const VariantGroupPtr& group) {
  auto [it, added] = groups.insert_or_assign(path, group);
  (void)it;
  // A path enters the order list only on its first insertion, so replacing its group neither
  // repeats the key nor moves it.
  if (added) order.push_back(path);
}

VariantGroupPtr ProjectVariantGroups::AssetVariantIndex::Find(const std::string& path) const {
  auto it = groups.find(path);
  return it == groups.end() ? nullptr : it->second;
}

VariantGroupPtr ProjectVariantGroups::GetGroup(const std::string& variantName) const {
  for (const auto& g : data)
    if (g && g->Contains(variantName)) return g;
  return nullptr;
}

bool ProjectVariantGroups::IsEmpty() const { return data.empty(); }

bool ProjectVariantGroups::IsEnabledVariant(const std::string& variantName) const {
  VariantGroupPtr group = GetGroup(variantName);
  // Only the first group holding the name is asked, even when a later group has a variant of the
  // same name.
  if (!group) return false;
  const VariantInfo* enabled = group->GetEnabledVariant();
  return enabled && enabled->variantName == variantName;
}

bool ProjectVariantGroups::CheckAssetBundleEnabled(const AssetBundleInfo& info) const {
  for (const auto& g : data) {
    if (!g) continue;
    for (const auto& v : g->variants) {
      if (!v.isEnable) continue;
      const auto& names = v.assetBundleNames;
      if (std::find(names.begin(), names.end(), info.assetBundleName) != names.end()) return true;
    }
  }
  return false;
}

ProjectVariantGroups::AssetVariantIndex ProjectVariantGroups::ToAssetVariantDictionary() const {
  AssetVariantIndex index;
  for (const auto& g : data) {
    if (!g) continue;
    for (const auto& v : g->variants)
      for (const auto& path : v.assets)
        if (!path.empty()) index.Set(path, g);
    // Runs once per group, so a path shared by two groups ends with the later group, whichever
    // list it came from.
    for (const auto& path : g->defaultAssets)
      if (!path.empty()) index.Set(path, g);
  }
  return index;
}

}  // namespace AssetBundles
