/*
 * Builds a repeatable run: fixed time step, fake clock and fixed random seed, then content,
 * plugin, start scene, level and autoplay in that order. The engine comes first because the later
 * steps work on it, and it is dropped before its data folder is deleted.
 */
#include "bench/LevelRun.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "app/ContentFolder.h"
#include "app/LevelLauncher.h"
#include "app/autoplay/AutoplayDriver.h"
#include "content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "native/plugin/DesktopPlugin.h"

LevelRun::LevelRun(int level, bool headless, const std::function<void()>& beforeContent) {
  dataDir_ = (std::filesystem::temp_directory_path() / ("nozzle-bench-" + std::to_string(::getpid()))).string();
  // The name depends on the process id alone, so a second LevelRun in this process would wipe the
  // folder of one still alive.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::Log::SetEnabled(false);
  engine::EngineConfig cfg;
  cfg.fixedDt = kDt;
  cfg.clock = std::make_shared<engine::FakeClock>(1767000000000LL, 0);
  cfg.dataDir = dataDir_;
  cfg.contentDir = ContentDir();
  cfg.headless = headless;
  engine_ = std::make_unique<engine::Engine>(cfg);
  if (beforeContent) beforeContent();
  engine::Random::InitState(1);
  RegisterContent();
  DesktopPlugin::Install();
  engine::Scenes::LoadScene("ApplicationScene");
  // Levels count from 1 here and from 0 in the launcher: level 6 is passed as 5.
  nozzle::LevelLauncher::Install(level - 1);
  nozzle::AutoplayDriver::Install();
}

LevelRun::~LevelRun() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

std::string LevelRun::ContentDir() { return nozzle::ContentFolder::ExecutableDir() + "/../content"; }

bool LevelRun::SkipWithoutContent(benchmark::State& state) {
  const std::string dir = ContentDir();
  if (nozzle::ContentFolder::Holds(dir)) return false;
  state.SkipWithError(("no game content at " + dir + ": run the benchmarks from the build folder").c_str());
  return true;
}

void LevelRun::RegisterLevels(const char* name, void (*bench)(benchmark::State&, int), int iterations) {
  // Manual timing means `bench` must call SetIterationTime in each iteration. Level 1 of "BM_X" is
  // registered as "BM_X/Level01".
  for (int level : {1, 6}) {
    char full[64];
    std::snprintf(full, sizeof full, "%s/Level%02d", name, level);
    benchmark::RegisterBenchmark(full, [bench, level](benchmark::State& s) { bench(s, level); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
  }
}
