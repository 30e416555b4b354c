#include "bundles/AssetBundleDownloadHelper.h"

#include <map>
#include <memory>
#include <optional>

#include "bundles/AssetBundleHelper.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/BaseDownloader.h"
#include "bundles/Logger.h"
#include "bundles/Utils.h"
#include "engine/net/Network.h"

namespace AssetBundles {

namespace {
std::shared_ptr<ResourcesManifest> Manifest() {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  return manager ? manager->ResourcesManifest() : ResourcesManifest::Instance();
}
}  // namespace

engine::Routine AssetBundleDownloadHelper::PreloadAssetBundleRoutine(AssetBundleInfoPtr info, std::string url,
                                                                     BundleCallback onSuccess,
                                                                     RecordProgress onProgress, Failure onFailure,
                                                                     int retryCount) {
  if (!info) {
    if (onFailure) onFailure("No bundle record to fetch");
    co_return;
  }
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (onFailure) onFailure("NetworkReachability.NotReachable : " + info->ToString());
    co_return;
  }
  if (!Utils::IsSafeFileName(info->fileName) || !Utils::HasLocalFolder()) {
    if (onFailure) onFailure("The bundle's file name leaves the bundle folder: " + info->ToString());
    co_return;
  }
  const std::string savePath = Utils::GetFileFullName(info->fileName);
  if (AssetBundle* bundle = AssetBundleHelper::GetFromCacheOrFromFile(*info)) {
    if (onProgress) onProgress(info, 1.0f);
    if (onSuccess) onSuccess(bundle);
    co_return;
  }
  BaseDownloader::Ptr downloader = BaseDownloader::DownloadAsync(RequestInfo{info, savePath, url}, nullptr);
  downloader->updated = [onProgress](BaseDownloader& d) {
    if (onProgress) onProgress(d.info.assetBundleInfo, d.progress());
  };
  BaseDownloader* waited = downloader.get();
  co_await engine::While([waited] { return waited->keepWaiting(); });
  co_await engine::NextFrame();
  if (downloader->status() == RequestStatus::Failed) {
    if (retryCount > 0) {
      engine::Routine again =
          PreloadAssetBundleRoutine(info, url, onSuccess, onProgress, onFailure, retryCount - 1);
      co_await std::move(again);
      co_return;
    }
    if (onFailure) onFailure(downloader->error());
    co_return;
  }
  AssetBundle* bundle = AssetBundleHelper::GetFromCacheOrFromFile(*info);
  if (onSuccess) onSuccess(bundle);
}

engine::Routine AssetBundleDownloadHelper::PreloadGivenAssetBundlesRoutine(std::vector<AssetBundleInfoPtr> infos,
                                                                           Progress onProgress,
                                                                           BundlesCallback onComplete,
                                                                           Failure onFailure, bool isPreload) {
  struct Fetch {
    std::vector<engine::Ref<AssetBundle>> bundles;
    std::map<std::size_t, float> fractions;
    std::optional<std::string> error;
  };
  auto fetch = std::make_shared<Fetch>();
  const std::shared_ptr<ResourcesManifest> manifest = Manifest();
  const float count = static_cast<float>(infos.size());
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const AssetBundleInfoPtr& info = infos[i];
    if (!info) {
      fetch->bundles.emplace_back();
      continue;
    }
    auto& cachedHook = AssetBundleManager::AssetBundleDelegates::IsAssetBundleShouldBeCached();
    const bool keptLocally = cachedHook ? cachedHook(info->assetBundleName) : true;
    if (!manifest->CheckValid(*info)) {
      fetch->bundles.emplace_back();
      continue;
    }
    BundleCallback success = [fetch, isPreload, keptLocally](AssetBundle* bundle) {
      if (!bundle) return;
      if (isPreload && keptLocally) AssetBundleHelper::DisposeAssetBundle(bundle, false);
      else fetch->bundles.emplace_back(bundle);
    };
    RecordProgress progress = [fetch, i, count, onProgress](const AssetBundleInfoPtr&, float fraction) {
      fetch->fractions[i] = fraction;
      if (!onProgress) return;
      float sum = 0.0f;
      for (const auto& [index, f] : fetch->fractions) sum += f;
      onProgress(sum / count);
    };
    Failure failure = [fetch](const std::string& error) { fetch->error = error; };
    engine::Routine one = PreloadAssetBundleRoutine(info, Utils::GetDownloadUrl(info->fileName), std::move(success),
                                                    std::move(progress), std::move(failure), 2);
    co_await std::move(one);
    if (fetch->error) {
      if (onFailure) onFailure(*fetch->error);
      co_return;
    }
  }
  if (onComplete) onComplete(fetch->bundles);
}

engine::Routine AssetBundleDownloadHelper::PreloadAssetBundleWithDependenciesRoutine(AssetBundleInfoPtr info,
                                                                                     BundleCallback onComplete,
                                                                                     Failure onFailure,
                                                                                     Progress onProgress) {
  const std::shared_ptr<ResourcesManifest> manifest = Manifest();
  AssetBundleInfoPtr remapped = manifest->RemapAssetBundleInfo(info);
  if (!remapped) {
    // The enabled variant names a bundle the manifest has no record of.
    if (onFailure) onFailure("No bundle record for the enabled variant of " + (info ? info->assetBundleName : ""));
    co_return;
  }
  const std::vector<AssetBundleInfoPtr> dependencies = manifest->GetAllDependencyInfos(*remapped);
  auto returned = std::make_shared<std::optional<std::vector<engine::Ref<AssetBundle>>>>();
  auto kept = std::make_shared<std::optional<std::string>>();
  if (!dependencies.empty()) {
    BundlesCallback complete = [returned](const std::vector<engine::Ref<AssetBundle>>& bundles) { *returned = bundles; };
    Failure failure = [kept](const std::string& error) { *kept = error; };
    engine::Routine list =
        PreloadGivenAssetBundlesRoutine(dependencies, onProgress, std::move(complete), std::move(failure), false);
    co_await std::move(list);
  }
  const std::size_t got = *returned ? (*returned)->size() : 0;
  if (dependencies.empty() || (got > 0 && got == dependencies.size())) {
    engine::Routine one = PreloadAssetBundleRoutine(remapped, Utils::GetDownloadUrl(remapped->fileName), onComplete,
                                                    nullptr, onFailure, 2);
    co_await std::move(one);
    co_return;
  }
  if (onFailure) {
    if (*kept) onFailure(**kept);
    else onFailure("Download failed:\nDownloaded: " + std::to_string(got) + "\nAll: " + std::to_string(dependencies.size()));
  }
}

engine::Routine AssetBundleDownloadHelper::PreloadSceneAssetBundles(std::string sceneName, Progress onProgress,
                                                                    std::function<void()> onComplete,
                                                                    std::vector<std::string> extraDependencies) {
  const std::shared_ptr<ResourcesManifest> manifest = Manifest();
  SceneInfoPtr scene = manifest->GetSceneInfoBySceneName(sceneName);
  if (scene) scene->SetExtraDependencies(extraDependencies);
  AssetBundleInfoPtr bundle = manifest->FindAssetBundleByScene(scene);
  if (bundle && !bundle->assetBundleName.empty()) {
    std::vector<AssetBundleInfoPtr> list = manifest->GetAllDependencyInfos(*bundle);
    list.push_back(bundle);
    engine::Routine fetch = PreloadGivenAssetBundlesRoutine(std::move(list), onProgress, nullptr, nullptr, false);
    co_await std::move(fetch);
    if (onComplete) onComplete();
  }
  co_await engine::NextFrame();
}

}  // namespace AssetBundles
