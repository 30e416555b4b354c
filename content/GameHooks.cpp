#include "content/GameHooks.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/FileHelper.h"
#include "bundles/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "field/FieldWindows.h"
#include "services/ServiceHost.h"
#include "state/GuideSteps.h"
#include "ui/GameServiceHost.h"
#include "ui/GuideManager.h"
#include "ui/InterfaceFieldWindows.h"

namespace {
// A bundle's main template: the first template it holds by entry name; a null one when it holds
// none, nothing when the file or that template does not load.
std::optional<engine::SceneObject*> BundleMainTemplate(const std::string& file) {
  AssetBundles::AssetBundle* bundle = AssetBundles::AssetBundle::LoadFromFile(file);
  if (!bundle) return std::nullopt;
  for (const std::string& entry : bundle->GetAllAssetNames()) {
    if (std::filesystem::path(entry).extension() != ".prefab") continue;
    engine::SceneObject* main = bundle->LoadAsset<engine::SceneObject>(entry);
    if (!main) return std::nullopt;  // the entry's load has logged
    return main;
  }
  return nullptr;
}
}  // namespace

void InstallGameHooks() {
  // The game's physics layers.
  engine::LayerMask::Define(8, "Trash");
  engine::LayerMask::Define(9, "Player");
  engine::LayerMask::Define(10, "Ground");
  engine::LayerMask::Define(11, "Wall");
  engine::LayerMask::Define(12, "Car");
  GuideSteps::Install([](GuideSteps::EStep step) { GuideManager::CheckStep(step); },
                      [](GuideSteps::EStep step) { GuideManager::CheckFinish(step); });
  FieldWindows::Install(std::make_unique<InterfaceFieldWindows>());
  ServiceHost::Install(std::make_unique<GameServiceHost>());
  FileHelper::SetBundleTemplateReader(BundleMainTemplate);
}
