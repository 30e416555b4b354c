#include "content/scenes/StartupScenes.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "state/ApplicationScene.h"

void RegisterStartupScenes() {
  engine::Scenes::Register("ApplicationScene", [](engine::Scene&) {
    engine::SceneObject::Create("ApplicationScene")->AddComponent<ApplicationScene>();
  });
}
