#include "app/LevelLauncher.h"

#include "engine/core/Scenes.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"

namespace nozzle {

void LevelLauncher::Install(int levelIndex) {
  LevelLauncher& launcher = engine::Engine::Get().System<LevelLauncher>();
  launcher.level_ = levelIndex;
  launcher.pending_ = true;
}

void LevelLauncher::OnInput() {
  // The tracking client starts last in the start-up, after the managers.
  if (!pending_ || !QuillfenHelper::IsInited()) return;
  pending_ = false;
  GameData::SetLevelLastPlay(level_);
  engine::Scenes::LoadScene("GameScene");
}

}  // namespace nozzle
