/*
 * Sets up managers, interface and scene in that order, then polls for the in-play screen while the
 * caller's function advances the game. The caller owns the stepping, so it can do its own work
 * between frames. The wait is bounded by a count of steps, not by time.
 */
#include "support/FirstLevelStart.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scenes.h"
#include "state/GameData.h"
#include "state/GeneratorManager.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "tests/state/ItemFixtures.h"
#include "ui/EUIName.h"
#include "ui/UIManager.h"

namespace nztest {

bool StartAtFirstLevel(const std::function<void()>& step) {
  // The managers are created before GameScene is loaded and marked to survive that load.
  AddManager<LevelDataManager>()->gameObject().DontDestroyOnLoad();
  AddManager<SkinManager>()->gameObject().DontDestroyOnLoad();
  AddManager<PlayerDataManager>()->gameObject().DontDestroyOnLoad();
  AddManager<PetManager>()->gameObject().DontDestroyOnLoad();
  AddManager<GeneratorManager>()->gameObject().DontDestroyOnLoad();
  AddManager<VehicleManager>()->gameObject().DontDestroyOnLoad();
  engine::InstantiateTemplate("UI/UIRoot");
  // The level is chosen before the scene load that follows.
  GameData::SetLevelLastPlay(0);
  engine::Scenes::LoadScene("GameScene");
  // The truck brings the player in; the in-play screen opens when the camera arrives.
  for (int i = 0; i < 1800; ++i) {
    // The check precedes the step, so a screen that is already open costs no frame; the null test
    // covers frames without a UIManager.
    if (UIManager::Instance() && UIManager::Instance()->FindOpenWindow(EUIName::GamePlay)) return true;
    step();
  }
  return false;
}

}  // namespace nztest
