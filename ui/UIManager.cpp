#include "ui/UIManager.h"

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(UIManager) {}

namespace {
engine::Ref<UIManager>& Slot() {
  static PerRun<engine::Ref<UIManager>> instance;
  return *instance;
}
}  // namespace

UIManager* UIManager::Instance() { return Slot().get(); }

void UIManager::Awake() {
  if (Slot()) {
    engine::Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  Slot() = this;
}
