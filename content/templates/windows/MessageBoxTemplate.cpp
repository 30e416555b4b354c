/*
 * Builds a message box with one button over a backdrop. The message starts empty, and the fields
 * give UIMessageBox access to the text, the button and its caption.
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
#include "ui/UIMessageBox.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

engine::SceneObject* BuildMessageBox() {
  auto* w = WindowRoot<UIMessageBox>("MessageBox");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  w->Im_mask = Backdrop(root, "Im_mask");
  engine::RectTransform* panel = Panel(root, Vector2(560, 360));
  w->Text_Info = Ink(Label("Text_Info", panel, "", 30, Vector2(0, 60), Vector2(520, 200)));
  engine::Button* sure = Button("Btn_Sure", panel, "Texture/UI/Btn_Green", Vector2(0, -120), Vector2(240, 80));
  BindVoid(sure, &w->gameObject(), "UIMessageBox", "ButtonEvent_OK");
  w->Btn_Sure = sure;
  // The caption starts with the text of key 1016. It is made separately from the button so that
  // Text_Btn can point at it and a caller's wording can replace it.
  w->Text_Btn = LocalText("Text_Btn", &sure->transform(), "1016", 30, Vector2(0, 0), Vector2(240, 80));
  return &w->gameObject();
}
