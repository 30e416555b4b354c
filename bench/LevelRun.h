#pragma once
// A game run started as the game starts one, for the benchmarks: seeded, content registered, the
// start scene, the level chosen (counting from 1, as the level names do) and the autoplay driver
// at the controls, in a data folder of its own that goes with the run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

class LevelRun {
 public:
  static constexpr double kDt = 1.0 / 60.0;
  // Frames the frame benches play before they time any: 20 s, the level is loaded and the player
  // is at work.
  static constexpr int kWarmupFrames = 1200;

  // `beforeContent` runs once the engine exists, before any content (a window installs its renderer).
  LevelRun(int level, bool headless, const std::function<void()>& beforeContent = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  engine::Engine& engine() { return *engine_; }
  // Drops the engine now (while a window's context still exists).
  void Stop() { engine_.reset(); }

  // The game's content as the build lays it out, one folder up from the benchmarks.
  static std::string ContentDir();
  // Marks the case failed and returns true when that content is not there: a run without it
  // would time empty levels and report them as figures.
  static bool SkipWithoutContent(benchmark::State& state);

  // Registers "<name>/Level01" and "<name>/Level06" as manually timed cases of `iterations`.
  static void RegisterLevels(const char* name, void (*bench)(benchmark::State&, int), int iterations);

 private:
  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};
