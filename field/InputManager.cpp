/*
 * Publishes the last awakened instance and lets a block end a running drag like a release.
 */
#include "field/InputManager.h"

#include "base/PerRun.h"
#include "engine/platform/Input.h"

NZ_DEFINE_COMPONENT(InputManager) {}

namespace {
engine::Ref<InputManager>& Slot() {
  static PerRun<engine::Ref<InputManager>> instance;
  return *instance;
}
}  // namespace

InputManager* InputManager::Instance() { return Slot().get(); }

void InputManager::SetBlockInput(bool block) {
  b_IsBlockInput = block;
  if (!b_IsDrag) return;
  // Cleared before the event, so a listener that calls back here cannot raise the end twice.
  b_IsDrag = false;
  const engine::Vector3 p = engine::Input::mousePosition();
  OnJoyStickEnd.Raise(engine::Vector2(p.x, p.y));
}

void InputManager::Awake() { Slot() = this; }
