// Peak memory of a headless game run: the game binary next to this one is started on a level with
// the autoplay driver for a fixed number of frames, in a data folder of its own, and its peak
// resident set (libraries, heap and all) is reported as "peak_mb". The game runs under GNU time,
// which reports its child's peak: a process started straight from this one would carry this
// process's own peak (the kernel keeps the larger of the two across the exec), so every figure
// would read at least what the other benchmarks here have used.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ContentFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kTime = "/usr/bin/time";
constexpr int kFrames = 1800;  // 30 s at 60 frames a second: the level is loaded and being cleaned

// Runs the game and returns its peak resident set in kB, or -1 with `error` set.
long RunGame(int level, std::string& error) {
  const std::string game = nozzle::ContentFolder::ExecutableDir() + "/../nozzle";
  if (!fs::exists(kTime)) {
    error = std::string("no ") + kTime + " (the Debian package time)";
    return -1;
  }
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
  const std::string report = dataDir + "/peak-kb";
  std::vector<std::string> args = {kTime,    "-f",        "%M",         "-o",     report,     game,
                                   "--headless", "--autoplay", "--seed", "1",     "--level",  levelArg,
                                   "--frames", framesArg,  "--data-dir", dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, kTime, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  long peakKb = -1;
  if (rc != 0) {
    error = "cannot start the game";
  } else {
    int status = 0;
    pid_t got;
    do {
      got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    std::ifstream in(report);
    long kb = -1;
    if (got != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      error = "the game run failed";
    } else if (!(in >> kb) || kb <= 0) {
      error = "no peak memory figure from " + std::string(kTime);
    } else {
      peakKb = kb;  // GNU time's %M is in kB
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
