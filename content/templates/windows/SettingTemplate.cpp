/*
 * Builds the settings window: three on/off rows, a privacy button, links and some blocks that
 * start hidden. Each switch is a small unit with its own ButtonOnOff component that handles its
 * click, while the remaining buttons call handlers of UISetting. Hidden parts are still built and
 * stored, so the component can show them by activating their objects.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonOnOff.h"
#include "ui/UISetting.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// A sound, music or vibration switch: the knob slides between its off and on ends.
ButtonOnOff* OnOffSwitch(const std::string& name, engine::Transform* parent, Vector2 pos) {
  engine::Button* button = Button(name, parent, "Texture/UI/Switch_Back", pos, Vector2(120, 60));
  engine::Transform* t = &button->transform();
  // Created before the knob, so the knob is drawn on top of it. It has the same size as the switch
  // and covers the back when fully shown.
  Picture("On", t, "Texture/UI/Switch_On", Vector2(0, 0), Vector2(120, 60), Color(0.3f, 0.8f, 0.4f, 1.0f));
  // The knob starts at the off end: 54 wide at -30, it spans -57 to -3 in a switch that begins at
  // -60.
  Picture("Knob", t, "Generated/Circle", Vector2(-30, 0), Vector2(54, 54));
  auto* animation = button->gameObject().AddComponent<engine::Animation>();
  // Keeps the component from playing a clip by itself when the row appears, before a state has
  // been chosen.
  animation->SetPlayAutomatically(false);
  // Both clips are added without making either the default, so the one to play has to be named.
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kSwitchOn));
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kSwitchOff));
  auto* onOff = button->gameObject().AddComponent<ButtonOnOff>();
  onOff->m_Animation = animation;
  // The target is the switch's own object and not the window, so three switches can share one
  // handler name without mixing up their clicks.
  BindVoid(button, &button->gameObject(), "ButtonOnOff", "ButtonEvent_Click");
  return onOff;
}

// A row of the settings: a caption and its switch.
ButtonOnOff* SwitchRow(const std::string& name, engine::Transform* parent, const std::string& key, float y) {
  engine::RectTransform* row = Rect(name, parent, Vector2(0, y), Vector2(520, 80));
  Ink(LocalText("Caption", row, key, 32, Vector2(-100, 0), Vector2(300, 60)));
  // The switch spans 110 to 230 and the caption ends at 50, which leaves them 60 apart in a row
  // that ends at 260.
  return OnOffSwitch("OnOff", row, Vector2(170, 0));
}

// A link whose address is the binding's text.
void Link(const std::string& name, engine::Transform* parent, const std::string& key, const std::string& url,
          Vector2 pos, engine::SceneObject& window) {
  engine::Button* link = Button(name, parent, "", pos, Vector2(240, 50));
  // The image is made invisible but still gives the link its click area; the coloured label is
  // what the player sees.
  link->GetComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));
  LocalText("Label", &link->transform(), key, 24, Vector2(0, 0), Vector2(240, 50))
      ->SetColor(kLinkColor);
  // The address travels in the binding because the label shows a localized caption. The consent
  // window does it the other way round and passes the text component that shows the address.
  link->onClick().AddPersistentCall(engine::PersistentCall::WithText(&window, "UISetting", "ButtonEvent_URL", url));
}
}  // namespace

engine::SceneObject* BuildSetting() {
  auto* w = WindowRoot<UISetting>("Setting");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 860));
  Ink(LocalText("Title", panel, "1150", 40, Vector2(0, 370), Vector2(520, 70)));
  CloseButton(panel, self, "UISetting", "ButtonEvent_Close");
  // Rows are 80 high and 100 apart, at 250, 150 and 50, so 20 units stay free between them.
  w->OnOff_Audio = SwitchRow("Row_Audio", panel, "1170", 250);
  w->OnOff_BGM = SwitchRow("Row_BGM", panel, "1171", 150);
  w->OnOff_Vibrate = SwitchRow("Row_Vibrate", panel, "1172", 50);
  engine::Button* privacy = TextButton("Btn_Privacy", panel, "1173", Vector2(0, -60));
  BindVoid(privacy, &self, "UISetting", "ButtonEvent_Privacy");
  w->Btn_Privacy = privacy;
  // The identity buttons serve one domestic market; this edition does not show them.
  engine::Button* certification = Button("Btn_Certification", panel, "Texture/UI/Btn_Green", Vector2(-140, -170),
                                         Vector2(240, 74));
  w->Label_ButtonCertification =
      LocalText("Label", &certification->transform(), "1177", 28, Vector2(0, 0), Vector2(240, 74));
  BindVoid(certification, &self, "UISetting", "ButtonEvent_Certification");
  // Hidden after it is bound and labelled, so Btn_Certification and Label_ButtonCertification
  // still point at real widgets.
  certification->gameObject().SetActive(false);
  w->Btn_Certification = certification;
  engine::Button* logout = TextButton("Btn_LogOut", panel, "1178", Vector2(140, -170), Vector2(240, 74));
  BindVoid(logout, &self, "UISetting", "ButtonEvent_Logout");
  logout->gameObject().SetActive(false);
  w->Btn_LogOut = logout;
  engine::RectTransform* arvo = Rect("Root_Arvo", panel, Vector2(0, -300), Vector2(560, 60));
  // Two links 240 wide at -135 and 135 leave a gap of 30 in the middle and end at -255 and 255,
  // inside the 560 of their parent.
  Link("Btn_Terms", arvo, "1174", "https://nozzle.invalid/terms", Vector2(-135, 0), self);
  Link("Btn_Policy", arvo, "1175", "https://nozzle.invalid/privacy", Vector2(135, 0), self);
  w->Root_Arvo = &arvo->gameObject();
  engine::RectTransform* contact = Rect("Root_ContactUsCN", panel, Vector2(0, -370), Vector2(560, 50));
  Ink(LocalText("Info", contact, "1176", 24, Vector2(0, 0), Vector2(560, 50)));
  contact->gameObject().SetActive(false);
  w->Root_ContactUsCN = &contact->gameObject();
  // Takes the same place and size as Root_ContactUsCN. Both start hidden, and showing both would
  // make them overlap.
  engine::RectTransform* pellin = Rect("Root_Pellin", panel, Vector2(0, -370), Vector2(560, 50));
  pellin->gameObject().SetActive(false);
  w->Root_Pellin = &pellin->gameObject();
  return &self;
}
