#include "content/templates/PlayUITemplates.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBonusRoom.h"

namespace {
engine::SceneObject* UiObject(const char* name, engine::Transform* parent = nullptr) {
  return engine::SceneObject::Create(name, parent, engine::RectTransform::StaticType());
}

template <class Window>
Window* WindowRoot(const char* name, engine::SceneObject*& root) {
  root = UiObject(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* window = root->AddComponent<Window>();
  window->m_Canvas = canvas;
  window->m_CanvasGroup = group;
  return window;
}
}  // namespace

void RegisterPlayUITemplates() {
  engine::Resources::RegisterTemplate("UI/BonusRoom", [] {
    engine::SceneObject* root = nullptr;
    WindowRoot<UIBonusRoom>("BonusRoom", root);
    return root;
  });
}
