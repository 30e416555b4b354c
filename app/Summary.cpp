#include "app/Summary.h"

#include "engine/core/Log.h"
#include "state/GameData.h"

namespace nozzle {

nlohmann::ordered_json BuildSummary(const RunStats& stats) {
  nlohmann::ordered_json s;
  s["frames"] = stats.frames;
  s["seconds"] = stats.seconds;
  s["wall_seconds"] = stats.wallSeconds;
  s["test_group"] = static_cast<int>(GameData::ABGameType());
  s["launch_times"] = GameData::GetLaunchTimes();
  s["login_days"] = GameData::GetLoginDays();
  s["errors"] = engine::Log::ErrorCount();
  return s;
}

}  // namespace nozzle
