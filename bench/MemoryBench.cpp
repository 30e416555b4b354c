// Peak memory of a headless game run: the game binary next to this one is started on a level with
// the autoplay driver for a fixed number of frames, in a data folder of its own, and its peak
// resident set (libraries, heap and all) is reported as "peak_mb". The game runs under GNU time,
// which reports its child's peak: a process started straight from this one would carry this
// process's own peak (the kernel keeps the larger of the two across the exec), so every figure
// would read at least what the other benchmarks here have used.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/GameProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTime = "/usr/bin/time";
constexpr int kFrames = 1800;  // 30 s at 60 frames a second: the level is loaded and being cleaned

// Runs the game and returns its peak resident set in kB, or -1 with `error` set.
long RunGame(int level, std::string& error) {
  const std::string game = GameProcess::Binary();
  if (!fs::exists(kTime)) {
    error = std::string("no ") + kTime + " (the Debian package time)";
    return -1;
  }
  if (!fs::exists(game)) {
    error = "no game binary at " + game + " (build the nozzle target)";
    return -1;
  }
  GameProcess run("memory-bench");
  const std::string report = run.dataDir() + "/peak-kb";
  const std::vector<std::string> args = {"-f",       "%M",         "-o",     report,       game,     "--headless",
                                         "--autoplay", "--seed",   "1",      "--level",    std::to_string(level),
                                         "--frames", std::to_string(kFrames), "--data-dir", run.dataDir()};
  if (!run.Run(kTime, args, {}, error)) return -1;
  std::ifstream in(report);
  long kb = -1;
  if (!(in >> kb) || kb <= 0) {
    error = "no peak memory figure from " + std::string(kTime);
    return -1;
  }
  return kb;  // GNU time's %M is in kB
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
