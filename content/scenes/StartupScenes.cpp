#include "content/scenes/StartupScenes.h"

#include "base/SettingReader.h"
#include "bundles/GameLaunch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "ui/ApplicationScene.h"

void RegisterStartupScenes() {
  engine::Scenes::Register("ApplicationScene", [](engine::Scene&) {
    engine::SceneObject* app = engine::SceneObject::Create("ApplicationScene");
    app->AddComponent<ApplicationScene>();
    // A build that loads from content bundles readies them behind the launch window: the bundle
    // manager's start-up copy, then the preloads. The launch window still moves to the game.
    if (BRISEL::SettingReader::Asset()->isLoadFromAssetBundle) app->AddComponent<AssetBundles::GameLaunch>();
  });
}
