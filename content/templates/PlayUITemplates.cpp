#include "content/templates/PlayUITemplates.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GamePlayProps.h"
#include "ui/UIBonusRoom.h"
#include "ui/UIGamePlay.h"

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
  engine::Resources::RegisterTemplate("UI/GamePlay", [] {
    engine::SceneObject* root = nullptr;
    auto* window = WindowRoot<UIGamePlay>("GamePlay", root);
    window->m_IsOnlySelfClose = true;
    engine::SceneObject* props = UiObject("Props", &root->transform());
    window->Props = props->AddComponent<GamePlayProps>();
    return root;
  });
  engine::Resources::RegisterTemplate("UI/BonusRoom", [] {
    engine::SceneObject* root = nullptr;
    WindowRoot<UIBonusRoom>("BonusRoom", root);
    return root;
  });
  engine::Resources::RegisterTemplate("UI/Unit/MoneyAdd", [] {
    engine::SceneObject* root = UiObject("MoneyAdd");
    engine::SceneObject* label = UiObject("Label", &root->transform());
    label->AddComponent<engine::Text>()->SetRaycastTarget(false);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(500);
    return root;
  });
}
