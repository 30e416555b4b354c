/*
 * Builds the contact window: a backdrop, a panel with a localised title and text, and a close
 * button bound to the window component. No field of the component is set here.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIContactUs.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildContactUs() {
  auto* w = WindowRoot<UIContactUs>("ContactUs");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(580, 420));
  Ink(LocalText("Title", panel, "1131", 38, Vector2(0, 150), Vector2(520, 60)));
  Ink(LocalText("Info", panel, "1132", 28, Vector2(0, 10), Vector2(520, 180)));
  // The button's outer edges lie at x 286 and y 206, 4 units inside the corner of the 580 x 420
  // panel.
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(250, 170), Vector2(72, 72));
  BindVoid(close, &w->gameObject(), "UIContactUs", "ButtonEvent_Close");
  return &w->gameObject();
}
