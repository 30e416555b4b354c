#include "bundles/GameLaunch.h"

#include <memory>
#include <vector>

#include "bundles/AssetBundleDownloadHelper.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/Logger.h"
#include "bundles/WaitUntilSceneIsReady.h"
#include "engine/core/Scenes.h"

namespace AssetBundles {

NZ_DEFINE_COMPONENT(GameLaunch) {
  t.Field("firstSceneName", &GameLaunch::firstSceneName).Field("preloadRatio", &GameLaunch::preloadRatio);
}

void GameLaunch::Start() { StartRoutine(Launch()); }

void GameLaunch::Report(float progress) {
  if (OnUpdateProgress) OnUpdateProgress(progress);
}

engine::Routine GameLaunch::Launch() {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) co_return;
  engine::Ref<AssetBundleManager> managerRef(manager);
  co_await engine::Until([managerRef] { return !managerRef || managerRef->WaitForLaunch(); });
  if (managerRef && managerRef->isReady) {
    engine::Routine preloads = RequestPreloads();
    co_await std::move(preloads);
    co_await engine::NextFrame();
    engine::Ref<GameLaunch> self(this);
    auto wait = std::make_shared<WaitUntilSceneIsReady>(
        firstSceneName,
        [self](float p) {
          if (GameLaunch* launch = self.get()) launch->Report(launch->preloadRatio + (1.0f - launch->preloadRatio) * p);
        },
        std::vector<std::string>());
    auto pending = [wait] { return wait->keepWaiting(); };
    co_await engine::While(pending);
    if (managerRef && managerRef->Updater().Busy()) co_await engine::NextFrame();
  } else {
    Logger::LogError("The bundle manager is not ready; {} loads without bundles", firstSceneName);
  }
  // Without a first scene the launch only readies the bundles; whoever shows the launch loads on.
  if (firstSceneName.empty()) co_return;
  std::shared_ptr<engine::AsyncOperation> load = engine::Scenes::LoadSceneAsync(firstSceneName, engine::LoadSceneMode::Single);
  co_await load;
}

engine::Routine GameLaunch::RequestPreloads() {
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager) co_return;
  const std::vector<AssetBundleInfoPtr> records = manager->ResourcesManifest()->GetAllPreloadAssetBundleInfos();
  struct Count {
    std::vector<std::string> names;
    std::size_t failed = 0;
  };
  auto count = std::make_shared<Count>();
  for (const auto& record : records) {
    AssetBundleDownloadHelper::BundleCallback done = [count, record](AssetBundle*) {
      count->names.push_back(record->assetBundleName);
    };
    AssetBundleDownloadHelper::Failure failed = [count, record](const std::string& error) {
      Logger::LogError("The preload of {} failed: {}", record->assetBundleName, error);
      ++count->failed;
    };
    StartRoutine(AssetBundleDownloadHelper::PreloadAssetBundleWithDependenciesRoutine(record, std::move(done),
                                                                                      std::move(failed), nullptr));
  }
  const std::size_t total = records.size();
  while (count->names.size() + count->failed < total) {
    co_await engine::NextFrame();
    Report(preloadRatio * static_cast<float>(count->names.size() + count->failed) / static_cast<float>(total));
  }
  co_await engine::NextFrame();
}

}  // namespace AssetBundles
