#include "app/Summary.h"

#include "engine/core/Log.h"

namespace nozzle {

nlohmann::ordered_json BuildSummary(const RunStats& stats) {
  nlohmann::ordered_json s;
  s["frames"] = stats.frames;
  s["seconds"] = stats.seconds;
  s["wall_seconds"] = stats.wallSeconds;
  s["errors"] = engine::Log::ErrorCount();
  return s;
}

}  // namespace nozzle
