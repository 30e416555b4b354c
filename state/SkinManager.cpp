#include "state/SkinManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(SkinManager) {}

namespace {
engine::Ref<SkinManager>& Slot() {
  static PerRun<engine::Ref<SkinManager>> instance;
  return *instance;
}
}  // namespace

SkinManager* SkinManager::Instance() { return Slot().get(); }

void SkinManager::Awake() { Slot() = this; }
