// Wall time of the long headless run: the game binary next to this one plays 1200 simulated
// seconds with the autoplay driver, seed 1 and the clock pinned, in a fresh data folder, as the
// behaviour checks run it. One run; "wall_s" is its time from start to exit and "sim_s" the
// simulated seconds its summary reports (a run cut short would look fast).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/GameProcess.h"

namespace {

constexpr const char* kSeconds = "1200";
constexpr const char* kClockStart = "NOZZLE_CLOCK_START=1767000000";

// The "seconds" figure of a run summary, or -1.
double SimulatedSeconds(const std::string& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "\"seconds\":";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::strtod(text.c_str() + at + key.size(), nullptr);
}

void BM_HeadlessAutoplay(benchmark::State& state) {
  const std::string game = GameProcess::Binary();
  if (!std::filesystem::exists(game)) {
    state.SkipWithError(("no game binary at " + game + " (build the nozzle target)").c_str());
    return;
  }
  double wall = 0, simulated = 0;
  for (auto _ : state) {
    GameProcess run("autoplay-bench");
    const std::string summary = run.dataDir() + "/summary.json";
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run.Run(game,
                            {"--headless", "--autoplay", "--seconds", kSeconds, "--seed", "1", "--summary-json", summary,
                             "--data-dir", run.dataDir()},
                            {kClockStart}, error);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok) {
      state.SkipWithError(error.c_str());
      return;
    }
    simulated = SimulatedSeconds(summary);
    if (simulated < std::strtod(kSeconds, nullptr) - 1) {
      state.SkipWithError("the run did not reach its simulated length");
      return;
    }
    wall = took.count();
    state.SetIterationTime(wall);
  }
  state.counters["wall_s"] = wall;
  state.counters["sim_s"] = simulated;
}

BENCHMARK(BM_HeadlessAutoplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
