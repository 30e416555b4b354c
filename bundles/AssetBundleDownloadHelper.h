#pragma once
// Fetches bundles ahead of use through the download queue: one bundle with retries, a list one
// after another with combined progress, a bundle after its dependencies, or a scene's bundles.
// Every callback may be empty; errors reach callers only through the failure callbacks.
#include <functional>
#include <string>
#include <vector>

#include "bundles/AssetBundle.h"
#include "bundles/AssetBundleInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace AssetBundles {

class AssetBundleDownloadHelper {
 public:
  using BundleCallback = std::function<void(AssetBundle*)>;
  using RecordProgress = std::function<void(const AssetBundleInfoPtr&, float)>;
  using Progress = std::function<void(float)>;
  using Failure = std::function<void(const std::string&)>;
  using BundlesCallback = std::function<void(const std::vector<engine::Ref<AssetBundle>>&)>;

  // One bundle: offline fails at once; a cached or local bundle is handed over; otherwise it is
  // downloaded from `url`, retried `retryCount` more times after a failure.
  static engine::Routine PreloadAssetBundleRoutine(AssetBundleInfoPtr info, std::string url, BundleCallback onSuccess,
                                                   RecordProgress onProgress, Failure onFailure, int retryCount);
  // The records one after another; the first failure ends the fetch. Records not valid under the
  // enabled variants show as empty entries. With `isPreload`, bundles kept locally are released
  // at once (their loaded assets stay).
  static engine::Routine PreloadGivenAssetBundlesRoutine(std::vector<AssetBundleInfoPtr> infos, Progress onProgress,
                                                         BundlesCallback onComplete, Failure onFailure,
                                                         bool isPreload);
  // The enabled variant of the bundle, after its dependencies.
  static engine::Routine PreloadAssetBundleWithDependenciesRoutine(AssetBundleInfoPtr info, BundleCallback onComplete,
                                                                   Failure onFailure, Progress onProgress);
  // The scene's bundle after its dependencies; `onComplete` only when the scene has a bundle.
  static engine::Routine PreloadSceneAssetBundles(std::string sceneName, Progress onProgress,
                                                  std::function<void()> onComplete,
                                                  std::vector<std::string> extraDependencies);
};

}  // namespace AssetBundles
