/*
 * Builds the certification window: one panel with a shared title and close button, and three pages
 * laid over each other for entering a name and identity, logging out and running out of time. The
 * component receives each page's root object, through which a page can be shown or hidden. Presses
 * reach the component by type and method name.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UICertification.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// An input line of 480 x 70 centred at height `y`. The text and the hint share one rectangle, 10
// units in from either side, so typed words start where the hint stood; the input field shows the
// hint only while it is empty.
engine::InputField* Field(const std::string& name, engine::Transform* parent, const std::string& hintKey, float y) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(0, y), Vector2(480, 70));
  AddImage(rt->gameObject(), "Texture/UI/Input_Back");
  auto* input = rt->gameObject().AddComponent<engine::InputField>();
  input->SetTextComponent(Ink(Label("Text", rt, "", 28, Vector2(0, 0), Vector2(460, 70))));
  engine::Text* hint = LocalText("Placeholder", rt, hintKey, 28, Vector2(0, 0), Vector2(460, 70));
  hint->SetColor(Color(0.4f, 0.4f, 0.4f, 1.0f));
  input->SetPlaceholder(hint);
  return input;
}
}  // namespace

engine::SceneObject* BuildCertification() {
  auto* w = WindowRoot<UICertification>("Certification");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(600, 640));
  engine::SceneObject& self = w->gameObject();
  w->Label_Title = Ink(Label("Label_Title", panel, "", 38, Vector2(0, 260), Vector2(520, 60)));
  // The three pages fill the same panel and are all active as built, so they overlap until some
  // are switched off.
  engine::RectTransform* realName = Stretch("Root_RealName", panel);
  w->Input_Name = Field("Input_Name", realName, "1160", 110);
  w->Input_Identity = Field("Input_Identity", realName, "1161", 10);
  // The type and method are plain strings, so renaming either in the class gives no compile error
  // here.
  BindVoid(TextButton("Btn_Sure", realName, "1119", Vector2(0, -200)), &self, "UICertification", "ButtonEvent_SureIdentity");
  w->Root_RealName = &realName->gameObject();
  engine::RectTransform* logout = Stretch("Root_Logout", panel);
  Ink(LocalText("Info", logout, "1163", 30, Vector2(0, 60), Vector2(520, 160)));
  BindVoid(TextButton("Btn_Sure", logout, "1119", Vector2(0, -200)), &self, "UICertification", "ButtonEvent_SureLogout");
  w->Root_Logout = &logout->gameObject();
  engine::RectTransform* timeout = Stretch("Root_Timeout", panel);
  Ink(LocalText("Info", timeout, "1164", 30, Vector2(0, 60), Vector2(520, 160)));
  BindVoid(TextButton("Btn_Quit", timeout, "1165", Vector2(0, -200)), &self, "UICertification", "ButtonEvent_Timeout");
  w->Root_Timeout = &timeout->gameObject();
  // Added after the pages, so it draws over them whichever is on show. Its outer edges lie at x
  // 296 and y 316, 4 units inside the panel's corner.
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(260, 280), Vector2(72, 72));
  BindVoid(close, &self, "UICertification", "ButtonEvent_Close");
  w->Btn_Close = close;
  return &self;
}
