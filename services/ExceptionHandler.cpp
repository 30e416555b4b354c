#include "services/ExceptionHandler.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(ExceptionHandler) {}

namespace {
engine::Ref<ExceptionHandler>& Slot() {
  static PerRun<engine::Ref<ExceptionHandler>> instance;
  return *instance;
}
}  // namespace

ExceptionHandler* ExceptionHandler::Instance() { return Slot().get(); }

void ExceptionHandler::Awake() {
  if (!Slot()) Slot() = this;
}
