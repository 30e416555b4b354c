#pragma once
// A first scene's launcher: waits for the bundle manager, fetches every bundle flagged for
// preload, waits for the bundles of the first game scene and then loads that scene as the only
// one, reporting one progress value from 0 to 1 (the preload phase takes `preloadRatio` of it).
// A manager that failed its start-up, preloads that fail and a scene whose bundles cannot be
// fetched are logged, and the launch goes on to the scene (which then falls back to the built-in
// resources), so no phase waits for ever. Without a first scene it only readies the bundles
// (start-up copy and preloads) and loads nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace AssetBundles {

class GameLaunch : public engine::Behaviour {
  NZ_COMPONENT(GameLaunch, engine::Behaviour)

 public:
  std::string firstSceneName;
  float preloadRatio = 0.6f;
  std::function<void(float)> OnUpdateProgress;

  // Fetches all preload bundles side by side and waits until each has finished.
  engine::Routine RequestPreloads();

  void Start() override;

 private:
  engine::Routine Launch();
  void Report(float progress);
};

}  // namespace AssetBundles
