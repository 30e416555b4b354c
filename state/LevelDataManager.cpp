#include "state/LevelDataManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(LevelDataManager) {}

namespace {
engine::Ref<LevelDataManager>& Slot() {
  static PerRun<engine::Ref<LevelDataManager>> instance;
  return *instance;
}
}  // namespace

LevelDataManager* LevelDataManager::Instance() { return Slot().get(); }

void LevelDataManager::Awake() { Slot() = this; }
