#pragma once
// Runs the game on the desktop: builds the engine, steps frames, prints the summary.
#include "app/RunnerOptions.h"

namespace nozzle {

int RunGame(const RunnerOptions& options);
int PrintPrefs(const RunnerOptions& options);

}  // namespace nozzle
