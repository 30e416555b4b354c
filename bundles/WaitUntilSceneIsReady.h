#pragma once
// Holds a routine until a scene's bundles load. Construction starts fetching them on the bundle
// manager; each check (once a frame) tries the cache and the local files. A scene that no bundle
// holds has nothing to wait for, and once the fetch has ended the wait ends too, ready or not,
// so that a failed fetch cannot hold the caller for ever.
//   auto wait = std::make_shared<WaitUntilSceneIsReady>("Level1", onProgress);
//   auto pending = [wait] { return wait->keepWaiting(); };
//   co_await engine::While(pending);
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace AssetBundles {

class WaitUntilSceneIsReady {
 public:
  WaitUntilSceneIsReady(std::string sceneName, std::function<void(float)> onUpdate,
                        std::vector<std::string> extraDependencies = {});

  const std::string sceneName;
  std::function<void(float)> onUpdate;
  bool isJumpped = false;
  const std::vector<std::string> extraDependencies;

  bool keepWaiting();
  // Whether the scene's bundles loaded (false when the wait ended because the fetch gave up).
  bool IsReady();

 private:
  engine::RoutineHandle fetch_;
};

}  // namespace AssetBundles
