#pragma once
// The entry for loading an asset by path: from the content bundles when the application setting
// enables them and the bundle manager is ready, otherwise (or on a miss) from the engine's
// built-in resources. Paths are lower-cased; the built-in lookup ignores case, so "Audio/Click"
// finds content/resources/Audio/Click.wav. A path that leaves the resources folder finds nothing.
#include <string>
#include <type_traits>

#include "bundles/AssetBundleManager.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace AssetBundles {

class ResourcesManager {
 public:
  template <class T>
  static T* Load(const std::string& path, bool log = true) {
    const std::string lower = Lower(path);
    if (BundlesEnabled()) {
      if (AssetBundleManager* manager = AssetBundleManager::Instance(); UsesBundles(manager)) {
        const std::string base = BASE_PATH();
        const std::string bundlePath = lower.find(base) != std::string::npos ? lower : base + lower;
        if (T* asset = manager->LoadAsset<T>(bundlePath, log)) return asset;
      }
    } else if (T* asset = LoadInEditor<T>(lower)) {
      return asset;
    }
    return LoadBuiltIn<T>(lower, path);
  }

  // Built-in resources first; then, with bundles enabled and the manager ready, the bundles,
  // which start fetching what is missing (a later call finds it).
  template <class T>
  static T* TryLoad(const std::string& path) {
    const std::string lower = Lower(path);
    if (T* asset = LoadBuiltIn<T>(lower, path)) return asset;
    if (!BundlesEnabled()) return LoadInEditor<T>(lower);
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!UsesBundles(manager)) return nullptr;
    return manager->TryLoadAsset<T>(BASE_PATH() + lower);
  }

  // Only the engine's editor finds assets this way; there is none at run time.
  template <class T>
  static T* LoadInEditor(const std::string&) {
    return nullptr;
  }

  // The manifest's bundle base path, lower case, with "/" separators and a trailing "/".
  static std::string BASE_PATH();

  // The built-in resource at a lower-case path, found whatever the case of its files. Assets made
  // in code (synthesised clips, generated art) are known by their exact path only, so the
  // caller's own spelling of the path, when it differs from the lower-case one only in case, is
  // tried first.
  template <class T>
  static T* LoadBuiltIn(const std::string& lowerPath, const std::string& spelling = {}) {
    if (!IsInsideResources(lowerPath)) return nullptr;
    if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
      const std::string name = ResolveTemplate(lowerPath);
      if (name.empty()) return nullptr;
      return dynamic_cast<T*>(engine::Resources::LoadTemplate(name));
    } else if constexpr (std::is_base_of_v<engine::JsonAsset, T>) {
      const std::string real = ResolveResourceFile(lowerPath, true);
      if (real.empty()) return nullptr;
      return engine::LoadSettings<T>(real);
    } else {
      if (!spelling.empty() && spelling != lowerPath && Lower(spelling) == lowerPath)
        if (T* asset = engine::Resources::Load<T>(spelling)) return asset;
      const std::string real = ResolveResourceFile(lowerPath, false);
      return engine::Resources::Load<T>(real.empty() ? lowerPath : real);
    }
  }

 private:
  static std::string Lower(const std::string& text);
  static bool BundlesEnabled();
  // A ready manager whose manifest lists bundles: a build that ships none goes straight to the
  // built-in resources, without the empty manifest's complaints on every load.
  static bool UsesBundles(AssetBundleManager* manager);
  static bool IsInsideResources(const std::string& path);
  // The registered template path equal to `lowerPath` but for case; empty when none.
  static std::string ResolveTemplate(const std::string& lowerPath);
  // The resource path (original case, without extension) of the file under content/resources/
  // matching `lowerPath` but for case; with `json`, only a ".json" file counts. Empty when none.
  static std::string ResolveResourceFile(const std::string& lowerPath, bool json);
};

}  // namespace AssetBundles
