/*
 * Collects the figures of a run into one JSON object, taking the timing from the caller and the
 * rest from the game's and engine's current state. Each key is written whether or not its source
 * exists: a null manager or scene gives a neutral value such as 0, -1 or an empty text, so readers
 * can rely on a fixed set of members. The ordered JSON type keeps them in the order of the
 * assignments here.
 */
#include "app/Summary.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "field/GameManager.h"
#include "field/PlayerController.h"
#include "field/SceneManager.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/PlayerDataManager.h"
#include "ui/GuideManager.h"
#include "ui/UIManager.h"
#include "ui/UpgradeItem.h"

namespace nozzle {

nlohmann::ordered_json BuildSummary(const RunStats& stats) {
  nlohmann::ordered_json s;
  s["frames"] = stats.frames;
  s["seconds"] = stats.seconds;
  s["wall_seconds"] = stats.wallSeconds;
  engine::Scene* active = engine::Scenes::GetActiveScene();
  s["scene"] = active ? active->name() : std::string();
  GameManager* level = GameManager::Instance();
  LevelConfig* config = GameManager::CurrentLevel();
  // Needs both the manager and a current level; -1 cannot be mistaken for a valid index, as 0
  // could.
  s["level"] = level && config ? config->Index : -1;
  // Starting from an explicit array makes an empty list print as [] rather than null; the stars
  // and sounds below do the same with their own types.
  nlohmann::ordered_json windows = nlohmann::ordered_json::array();
  if (UIManager* ui = UIManager::Instance())
    for (auto& w : ui->List_Window)
      if (w) windows.push_back(w->gameObject().name());
  s["windows"] = windows;
  s["test_group"] = static_cast<int>(GameData::ABGameType());
  s["launch_times"] = GameData::GetLaunchTimes();
  s["login_days"] = GameData::GetLoginDays();
  s["coins"] = GameData::GetCoin();
  s["diamonds"] = GameData::GetDiamond();
  s["tickets"] = GameData::GetVideoTicket();
  PlayerController* player = PlayerController::Instance();
  s["bag"] = player ? player->TotalSuckMass : 0.0f;
  PlayerDataManager* data = PlayerDataManager::Instance();
  s["bag_size"] = data ? data->BagSize() : 0;
  s["collected"] = level ? level->LevelRatio() : 0.0f;
  nlohmann::ordered_json stars = nlohmann::ordered_json::array();
  LevelDataManager* levels = LevelDataManager::Instance();
  // The array has one entry per level, by zero-based index, even without a manager: three levels
  // then give [0,0,0].
  for (int i = 0; i < LevelSetting::LevelCount(); ++i) stars.push_back(levels ? levels->GetLevelStar(i) : 0);
  s["stars"] = stars;
  s["levels_entered"] = SceneManager::LevelsEntered();
  s["upgrades_bought"] = UpgradeItem::UpgradesBought();
  s["tutorial_step"] = engine::Prefs::GetInt(GuideManager::kStepKey, 0);
  s["sold_coins"] = PlayerController::SoldCoins();
  nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
  // The audio system is reached only while an engine exists; otherwise the object stays empty.
  if (engine::Engine::Current())
    for (const auto& [clip, count] : engine::AudioSystem::Get().mixer().PlayCounts()) sounds[clip] = count;
  s["sounds"] = sounds;
  s["errors"] = engine::Log::ErrorCount();
  return s;
}

}  // namespace nozzle
