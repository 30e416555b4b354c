#include "field/PlayerController.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(PlayerController) { t.Field("TotalSuckMass", &PlayerController::TotalSuckMass); }

namespace {
engine::Ref<PlayerController>& Slot() {
  static PerRun<engine::Ref<PlayerController>> instance;
  return *instance;
}
}  // namespace

PlayerController* PlayerController::Instance() { return Slot().get(); }

void PlayerController::AddSuckMass(float mass) {
  TotalSuckMass += mass;
  if (TotalSuckMass < 0) TotalSuckMass = 0;
}

void PlayerController::Awake() { Slot() = this; }
