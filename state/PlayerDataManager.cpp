#include "state/PlayerDataManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(PlayerDataManager) {}

namespace {
engine::Ref<PlayerDataManager>& Slot() {
  static PerRun<engine::Ref<PlayerDataManager>> instance;
  return *instance;
}
}  // namespace

PlayerDataManager* PlayerDataManager::Instance() { return Slot().get(); }

void PlayerDataManager::Awake() { Slot() = this; }
