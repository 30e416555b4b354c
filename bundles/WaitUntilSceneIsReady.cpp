/*
 * Starts a scene's bundle fetch and answers, check by check, whether the caller must go on
 * waiting. The constructor settles the cases with nothing to wait for in isJumpped; keepWaiting
 * then looks at readiness first and at the fetch second.
 */
#include "bundles/WaitUntilSceneIsReady.h"

#include "bundles/AssetBundleDownloadHelper.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/Logger.h"

namespace AssetBundles {

namespace {
bool HasBundle(AssetBundleManager& manager, const std::string& sceneName) {
  auto manifest = manager.ResourcesManifest();
  AssetBundleInfoPtr bundle = manifest->FindAssetBundleByScene(sceneName);
  return bundle && !bundle->assetBundleName.empty();
}
}  // namespace

WaitUntilSceneIsReady::WaitUntilSceneIsReady(std::string scene, std::function<void(float)> update,
                                             std::vector<std::string> extra)
    : sceneName(std::move(scene)), onUpdate(std::move(update)), extraDependencies(std::move(extra)) {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) {
    isJumpped = true;
    return;
  }
  // Cheapest test first; the manifest is searched only for a named scene that is not ready. The
  // fetch below starts whichever way this comes out.
  isJumpped = sceneName.empty() || manager->CheckIsSceneReady(sceneName, extraDependencies) ||
              !HasBundle(*manager, sceneName);
  fetch_ = engine::StartRoutine(
      manager, AssetBundleDownloadHelper::PreloadSceneAssetBundles(sceneName, onUpdate, nullptr, extraDependencies));
}

bool WaitUntilSceneIsReady::IsReady() {
  AssetBundleManager* manager = AssetBundleManager::Existing();
  return manager && manager->CheckIsSceneReady(sceneName, extraDependencies);
}

bool WaitUntilSceneIsReady::keepWaiting() {
  if (isJumpped || IsReady()) return false;
  // Reached only when the bundles are not ready, so a fetch that ended well is not logged as a
  // failure. Setting isJumpped keeps the message to one.
  if (!fetch_.IsRunning()) {
    Logger::LogError("The bundles of the scene {} could not be fetched; it loads without them", sceneName);
    isJumpped = true;
    return false;
  }
  return true;
}

}  // namespace AssetBundles
