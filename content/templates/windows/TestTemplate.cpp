/*
 * Builds the testers' window: rows that pair a label with a tool button, a level input and two
 * buttons for currency. Tool buttons share one helper that makes the button, gives it a literal
 * caption and binds it to a method of UITest. The labels that start empty and the input are stored
 * in fields for the component to use.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITest.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// A debug button with a fixed caption: the tools are for testers and speak English only.
engine::Button* ToolButton(const std::string& name, engine::Transform* parent, const std::string& caption, Vector2 pos,
                           engine::SceneObject& window, const std::string& method) {
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, Vector2(260, 74));
  Label("Label", &button->transform(), caption, 26, Vector2(0, 0), Vector2(260, 74));
  BindVoid(button, &window, "UITest", method);
  return button;
}
}  // namespace

engine::SceneObject* BuildTest() {
  auto* w = WindowRoot<UITest>("Test");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 760));
  Ink(LocalText("Title", panel, "1155", 40, Vector2(0, 320), Vector2(520, 70)));
  // Bound to a method called Close, without the ButtonEvent_ prefix used in the other windows, so
  // the string must stay as it is.
  CloseButton(panel, self, "UITest", "Close");
  // The label spans -280 to 20 and its button 20 to 280, so they meet without overlapping. A wider
  // label would run under the button.
  w->Label_GM_ABTest = Ink(Label("Label_GM_ABTest", panel, "", 28, Vector2(-130, 200), Vector2(300, 60)));
  ToolButton("Btn_ABTest", panel, "Next group", Vector2(150, 200), self, "ButtonEvent_GM_ABTest");
  w->Label_GM_HintNoVideo = Ink(Label("Label_GM_HintNoVideo", panel, "", 28, Vector2(-130, 100), Vector2(300, 60)));
  ToolButton("Btn_HintNoVideo", panel, "Flip", Vector2(150, 100), self, "Button_HintNoVideo");
  Ink(Label("Caption_Level", panel, "Level", 28, Vector2(-220, 0), Vector2(140, 60)));
  engine::RectTransform* inputRt = Rect("Input_GM_Level", panel, Vector2(80, 0), Vector2(360, 70));
  // The image is the field's visible box and keeps its raycast target on, so a click can reach the
  // input.
  AddImage(inputRt->gameObject(), "Texture/UI/Input_Back");
  auto* input = inputRt->gameObject().AddComponent<engine::InputField>();
  // The input field draws what is typed through this text component, so it needs one of its own.
  input->SetTextComponent(Ink(Label("Text", inputRt, "", 28, Vector2(0, 0), Vector2(340, 70))));
  // Runs when editing ends, not on each key, and passes the entered text to the method.
  input->onEndEdit().AddPersistentCall(engine::PersistentCall::Dynamic(&self, "UITest", "OnEndInputLevel"));
  w->Input_GM_Level = input;
  // The amount in the caption is plain text and isn't passed to the handler, so changing the sum
  // means changing both. The same goes for the diamonds below.
  ToolButton("Btn_Money", panel, "+10000 coins", Vector2(0, -120), self, "ButtonEvent_Money");
  ToolButton("Btn_Diamond", panel, "+1000 diamonds", Vector2(0, -220), self, "ButtonEvent_Diamond");
  return &self;
}
