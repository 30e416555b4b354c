#pragma once
// The command line of the desktop runner.
#include <optional>
#include <string>

namespace nozzle {

struct RunnerOptions {
  bool headless = false;
  bool autoplay = false;
  std::optional<int> level;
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
};

// Parses argv; returns false (after printing help or an error) when the runner should exit with
// `exitCode`.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, int& exitCode);

// $XDG_DATA_HOME/nozzle, else ~/.local/share/nozzle.
std::string DefaultDataDir();

}  // namespace nozzle
