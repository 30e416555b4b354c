#pragma once
// Starts a run with a chosen level (--level N): once the start-up has set up the managers, the
// game scene loads with that level as the one entered last, instead of waiting for the launch
// window. Works for headless and windowed runs alike, as a module of the frame loop.
#include "engine/core/Engine.h"

namespace nozzle {

class LevelLauncher final : public engine::EngineSystem {
 public:
  // The launcher of the current engine, set to start `levelIndex`.
  static void Install(int levelIndex);

  void OnInput() override;
  int Priority() const override { return -300; }

 private:
  int level_ = 0;
  bool pending_ = false;
};

}  // namespace nozzle
