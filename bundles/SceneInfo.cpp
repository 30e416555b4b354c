/*
 * Adds names by searching the growing list itself, so a repeat within `names` is dropped as well.
 */
#include "bundles/SceneInfo.h"

#include <algorithm>

namespace AssetBundles {

void SceneInfo::SetExtraDependencies(const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (std::find(extraDependencies.begin(), extraDependencies.end(), name) == extraDependencies.end())
      extraDependencies.push_back(name);
}

}  // namespace AssetBundles
