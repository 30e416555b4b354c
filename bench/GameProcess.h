#pragma once
// The game binary next to the benchmarks, run as a child process (its output dropped) in a data
// folder of its own that goes with the run.
#include <string>
#include <vector>

class GameProcess {
 public:
  // Where the build puts the game: one folder up from the benchmarks.
  static std::string Binary();

  // A fresh data folder under the temp directory; empty when none could be made.
  explicit GameProcess(const char* tag);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  const std::string& dataDir() const { return dataDir_; }
  // Runs `program` with `args` and this environment plus `env` ("NAME=value", replacing a name
  // already set). True when it exited with 0; otherwise `error` says why.
  bool Run(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
           std::string& error);

 private:
  std::string dataDir_;
};
