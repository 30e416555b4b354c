#pragma once
// The command line of the desktop runner.
#include <cstdint>
#include <optional>
#include <string>

namespace nozzle {

struct RunnerOptions {
  bool headless = false;
  bool autoplay = false;
  std::optional<int> level;  // as the player counts: 1 is the first level
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<unsigned> seed;
  std::string dataDir;
  std::string summaryJson;
  int windowWidth = 720;
  int windowHeight = 1280;
  std::string screenshot;
  bool fps = false;
  bool printPrefs = false;  // the "prefs" subcommand
  std::string contentDir;   // found by the runner, not given on the command line
  // $NOZZLE_CLOCK_START (Unix seconds): where the simulated clock of a headless or fixed-frame run
  // starts, at UTC, instead of now; tests pin the date with it.
  std::optional<std::int64_t> clockStartMillis;
};

// Parses argv; returns false (after printing help or an error) when the runner should exit with
// `exitCode`.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, int& exitCode);

// $XDG_DATA_HOME/nozzle, else ~/.local/share/nozzle.
std::string DefaultDataDir();

}  // namespace nozzle
