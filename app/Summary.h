#pragma once
// The run summary: one JSON object printed on the last line of stdout at exit. Members appear as
// the parts behind them exist.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nozzle {

struct RunStats {
  long frames = 0;
  double seconds = 0;
  double wallSeconds = 0;
};

// Reads the game's state, so it runs while the engine still does.
nlohmann::ordered_json BuildSummary(const RunStats& stats);

}  // namespace nozzle
