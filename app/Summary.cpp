#include "app/Summary.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "state/GameData.h"
#include "ui/UIManager.h"

namespace nozzle {

nlohmann::ordered_json BuildSummary(const RunStats& stats) {
  nlohmann::ordered_json s;
  s["frames"] = stats.frames;
  s["seconds"] = stats.seconds;
  s["wall_seconds"] = stats.wallSeconds;
  engine::Scene* active = engine::Scenes::GetActiveScene();
  s["scene"] = active ? active->name() : std::string();
  nlohmann::ordered_json windows = nlohmann::ordered_json::array();
  if (UIManager* ui = UIManager::Instance())
    for (auto& w : ui->List_Window)
      if (w) windows.push_back(w->gameObject().name());
  s["windows"] = windows;
  s["test_group"] = static_cast<int>(GameData::ABGameType());
  s["launch_times"] = GameData::GetLaunchTimes();
  s["login_days"] = GameData::GetLoginDays();
  s["errors"] = engine::Log::ErrorCount();
  return s;
}

}  // namespace nozzle
