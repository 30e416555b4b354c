#include "state/PetManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(PetManager) {}

namespace {
engine::Ref<PetManager>& Slot() {
  static PerRun<engine::Ref<PetManager>> instance;
  return *instance;
}
}  // namespace

PetManager* PetManager::Instance() { return Slot().get(); }

void PetManager::Awake() { Slot() = this; }
