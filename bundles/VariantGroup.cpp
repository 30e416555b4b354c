/*
 * Searches a group's variants in stored order, so the first match wins if several are switched on;
 * names are compared exactly.
 */
#include "bundles/VariantGroup.h"

namespace AssetBundles {

const VariantInfo* VariantGroup::GetEnabledVariant() const {
  for (const auto& v : variants)
    if (v.isEnable) return &v;
  return nullptr;
}

bool VariantGroup::Contains(const std::string& name) const {
  for (const auto& v : variants)
    if (v.variantName == name) return true;
  return false;
}

std::string VariantGroup::ToString() const { return "VariantGroup : " + groupName; }

}  // namespace AssetBundles
