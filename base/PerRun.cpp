#include "base/PerRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"

std::uint64_t CurrentRunStamp() {
  // The keep-across-loads scene is made once per engine, so a weak reference to it tells runs apart.
  static engine::Ref<engine::Scene> seen;
  static std::uint64_t stamp = 0;
  engine::Engine* e = engine::Engine::Current();
  if (!e) return 0;
  engine::Scene* keep = e->scenes().keepScene();
  if (seen.get() != keep) {
    seen = keep;
    ++stamp;
  }
  return stamp;
}
