#include "field/InputManager.h"

#include "base/PerRun.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

NZ_DEFINE_COMPONENT(InputManager) {
  t.Field("b_IsBlockInput", &InputManager::b_IsBlockInput).Method("SetBlockInput", &InputManager::SetBlockInput);
}

namespace {
engine::Ref<InputManager>& Slot() {
  static PerRun<engine::Ref<InputManager>> instance;
  return *instance;
}
engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }
}  // namespace

InputManager* InputManager::Instance() { return Slot().get(); }

void InputManager::Awake() { Slot() = this; }

void InputManager::SetBlockInput(bool block) {
  b_IsBlockInput = block;
  if (b_IsDrag) {
    b_IsDrag = false;
    OnJoyStickEnd.Raise(Flat(engine::Input::mousePosition()));
  }
}

void InputManager::Update() {
  if (b_IsBlockInput) return;
  if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::current().IsPointerOverGameObject()) {
    b_IsDrag = true;
    const engine::Vector3 p = engine::Input::mousePosition();
    startPosition = engine::Vector3(p.x, p.y, 0.0f);
    OnJoyStickBegin.Raise(Flat(startPosition));
  }
  if (engine::Input::GetMouseButton(0) && b_IsDrag) {
    direct = engine::Input::mousePosition() - startPosition;
    OnJoyStickDrag.Raise(Flat(direct));
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    b_IsDrag = false;
    OnJoyStickEnd.Raise(Flat(engine::Input::mousePosition()));
  }
}
