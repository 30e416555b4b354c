// Peak memory of a headless game run: the game binary next to this one is started on a level with
// the autoplay driver for a fixed number of frames, in a data folder of its own, and the child's
// peak resident set (libraries, heap and all) is reported as "peak_mb". A child process keeps the
// figure free of whatever this process has allocated before.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 1800;  // 30 s at 60 frames a second: the level is loaded and being cleaned

// Runs the game and returns its peak resident set in kB, or -1 with `error` set.
long RunGame(int level, std::string& error) {
  const std::string game = nozzle::ContentFolder::ExecutableDir() + "/../nozzle";
  if (!fs::exists(game)) {
    error = "no game binary at " + game + " (build the nozzle target)";
    return -1;
  }
  std::string pattern = (fs::temp_directory_path() / "nozzle-memory-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a data folder";
    return -1;
  }
  const std::string dataDir = pattern;
  const std::string levelArg = std::to_string(level);
  const std::string framesArg = std::to_string(kFrames);
  std::vector<std::string> args = {game,        "--headless", "--autoplay", "--seed",     "1",
                                   "--level",   levelArg,     "--frames",   framesArg,    "--data-dir",
                                   dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  long peakKb = -1;
  if (rc != 0) {
    error = "cannot start the game";
  } else {
    int status = 0;
    struct rusage usage {};
    pid_t got;
    do {
      got = wait4(pid, &status, 0, &usage);
    } while (got < 0 && errno == EINTR);
    if (got != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      error = "the game run failed";
    } else {
      peakKb = usage.ru_maxrss;  // kB on Linux
    }
  }
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return peakKb;
}

void BM_PeakMemory(benchmark::State& state, int level) {
  double peakMb = 0;
  for (auto _ : state) {
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const long kb = RunGame(level, error);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (kb < 0) {
      state.SkipWithError(error.c_str());
      return;
    }
    peakMb = static_cast<double>(kb) / 1024.0;
    state.SetIterationTime(took.count());
  }
  state.counters["peak_mb"] = peakMb;
}

const bool kRegistered = [] {
  for (int level : {1, 6}) {
    char name[64];
    std::snprintf(name, sizeof name, "BM_PeakMemory/Level%02d", level);
    benchmark::RegisterBenchmark(name, [level](benchmark::State& s) { BM_PeakMemory(s, level); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
