#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIGDPRTips.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// The reminder keeps its template sorting, above every stacked window.
constexpr int kReminderOrder = 900;
}  // namespace

engine::SceneObject* BuildGDPRTips() {
  auto* w = WindowRoot<UIGDPRTips>("GDPRTips");
  w->m_IsStaticDepth = true;
  w->m_Canvas->SetSortingOrder(kReminderOrder);
  engine::Button* button = Button("Btn_Click", &w->transform(), "Texture/UI/Icon_Privacy", Vector2(-290, 520), Vector2(80, 80));
  BindVoid(button, &w->gameObject(), "UIGDPRTips", "ButtonEvent_Click");
  // The caption sits on a light pill, so it reads over whatever the play field shows, and stays
  // on the screen.
  Picture("Back", &button->transform(), "Texture/UI/Panel_Tip", Vector2(0, -56), Vector2(150, 44), Color(1, 1, 1, 0.9f));
  Ink(LocalText("Label", &button->transform(), "1166", 18, Vector2(0, -56), Vector2(144, 40)));
  return &w->gameObject();
}
