#include "state/VehicleManager.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(VehicleManager) {}

namespace {
engine::Ref<VehicleManager>& Slot() {
  static PerRun<engine::Ref<VehicleManager>> instance;
  return *instance;
}
}  // namespace

VehicleManager* VehicleManager::Instance() { return Slot().get(); }

void VehicleManager::Awake() { Slot() = this; }
