#include "state/GeneratorManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(GeneratorManager) {}

namespace {
engine::Ref<GeneratorManager>& Slot() {
  static PerRun<engine::Ref<GeneratorManager>> instance;
  return *instance;
}
}  // namespace

GeneratorManager* GeneratorManager::Instance() { return Slot().get(); }

void GeneratorManager::Awake() { Slot() = this; }
