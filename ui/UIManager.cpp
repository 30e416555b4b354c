#include "ui/UIManager.h"

#include <algorithm>

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

NZ_DEFINE_COMPONENT(UIManager) {
  t.Field("m_Camera", &UIManager::m_Camera).Field("m_RootWindow", &UIManager::m_RootWindow);
}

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

void UIManager::CloseWindow(EUIName name) {
  if (UIWindowBase* win = GetOpenWindow<UIWindowBase>(name)) win->gameObject().SendMessage("Close");
}

void UIManager::RemoveWindow(UIWindowBase* win) {
  auto it = std::find_if(List_Window.begin(), List_Window.end(),
                         [&](const engine::Ref<UIWindowBase>& w) { return w.get() == win; });
  if (it != List_Window.end()) List_Window.erase(it);
}

int UIManager::GetCurrentWindowDepth(bool includeStaticDepth) const {
  if (includeStaticDepth) {
    int depth = 0;
    for (auto& w : List_Window)
      if (w) depth = std::max(depth, w->Depth());
    return depth;
  }
  for (auto it = List_Window.rbegin(); it != List_Window.rend(); ++it)
    if (*it && !(*it)->IsStaticDepth()) return (*it)->Depth();
  return 0;
}

void UIManager::CreatFloatingTips(const std::string& txt) { engine::Log::Info("FloatingTips: " + txt); }

void UIManager::CreatMoneyAdd(int num) {
  engine::SceneObject* label = engine::InstantiateTemplate("UI/Unit/MoneyAdd", RootWindow());
  if (!label) return;
  if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->SetText("+" + std::to_string(num));
  engine::Destroy(label, 1.5f);
}
