#pragma once
// A scene that a bundle holds, asked for by its level name.
#include <memory>
#include <string>
#include <vector>

namespace AssetBundles {

class SceneInfo {
 public:
  std::string sceneLevelName;
  std::string scenePath;
  // Bundle names that callers add at run time.
  std::vector<std::string> extraDependencies;

  template <class V>
  void Visit(V& v) {
    v("sceneLevelName", sceneLevelName);
    v("scenePath", scenePath);
    v("extraDependencies", extraDependencies);
  }

  // Appends each name not already listed.
  void SetExtraDependencies(const std::vector<std::string>& names);
};

using SceneInfoPtr = std::shared_ptr<SceneInfo>;

}  // namespace AssetBundles
