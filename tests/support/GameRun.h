#pragma once
// The built game run as a player's shell would run it, for the tests that check it from outside:
// its exit status, what it printed, and the summary on the last line of stdout.
#include <string>

#include <nlohmann/json.hpp>

namespace nztest {

struct GameRun {
  // The exit code; 128 + the signal when a signal ended it; -1 when it could not be started.
  int status = -1;
  std::string out;
  std::string err;
  // The last line of stdout parsed; a discarded value when it is not JSON.
  nlohmann::json summary;

  // Runs the game with `args` (shell words). `env` (NAME=value words) goes before it; the
  // simulated clock starts at a pinned date unless `env` sets NOZZLE_CLOCK_START itself.
  static GameRun Run(const std::string& args, const std::string& env = "");
  // The same for another executable (a copy of the game elsewhere).
  static GameRun RunBinary(const std::string& binary, const std::string& args, const std::string& env = "");
};

}  // namespace nztest
