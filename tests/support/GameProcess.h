#pragma once
// The built game run as a child process, without a shell: its arguments as given, its output
// captured in files (so a long run never blocks on a full pipe), its exit status kept. The child
// gets this process's environment with the simulated clock pinned to one date (so runs a suite
// makes around midnight agree on the day), and then `env` ("NAME=value", later ones win).
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nztest {

class GameProcess {
 public:
  struct Result {
    int exitCode = -1;  // -1 when ended by a signal
    int signal = 0;     // the signal that ended it, 0 when it exited
    std::string out, err;
    // The run summary: the last line of stdout as JSON, or null.
    nlohmann::json Summary() const;
  };

  // Runs `binary` with `args` to its end.
  static Result Run(const std::string& binary, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {});

  // Where the child's stdout and stderr go: files, read back into the result; or a pipe whose
  // reader is gone (a launcher or logger that quit), so that every write there fails.
  enum class Output { Files, ClosedPipe };

  // Starts `binary` with `args` and returns at once.
  GameProcess(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {}, Output output = Output::Files);
  // A child still running is killed.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Signal(int signal);
  // True while the child has not ended (reaps it once it has).
  bool Running();
  // Waits for the end and returns the status and output.
  Result Wait();

 private:
  void Reap(int status);

  pid_t pid_ = -1;
  std::string dir_;
  bool reaped_ = false;
  Result result_;
};

}  // namespace nztest
