#include "content/templates/WindowTemplates.h"

#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ButtonOnOff.h"
#include "ui/DailyRewardItem.h"
#include "ui/UICertification.h"
#include "ui/UIContactUs.h"
#include "ui/UIDailyReward.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIGDPR.h"
#include "ui/UIGDPRTips.h"
#include "ui/UIGameOver.h"
#include "ui/UILaunchLoading.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMessageBox.h"
#include "ui/UINetWarning.h"
#include "ui/UIPreloading.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UITest.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// Fixed orders for the windows that keep their template sorting: above every stacked window.
constexpr int kReminderOrder = 900;
constexpr int kTipOrder = 1000;

const std::string kDailyPulse = "UI/Clip/DailyReward_Pulse";

const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);

// A full-screen backdrop that takes the clicks meant for what lies below.
engine::Image* Backdrop(engine::Transform* parent, const std::string& name = "Background") {
  engine::RectTransform* rt = Stretch(name, parent);
  return AddImage(rt->gameObject(), "Generated/Solid", kDim);
}

engine::RectTransform* Panel(engine::Transform* parent, Vector2 size, const std::string& name = "Panel") {
  engine::RectTransform* rt = Rect(name, parent, Vector2(0, 0), size);
  AddImage(rt->gameObject(), "Texture/UI/Panel_Window", kPanelColor);
  return rt;
}

engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& key, Vector2 pos,
                           Vector2 size = Vector2(260, 84)) {
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, size);
  LocalText("Label", &button->transform(), key, 30, Vector2(0, 0), size);
  return button;
}

engine::SceneObject* BuildLaunchLoading() {
  auto* w = WindowRoot<UILaunchLoading>("LaunchLoading");
  engine::Transform* root = &w->transform();
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", Color(0.35f, 0.7f, 0.95f, 1.0f));
  w->Im_Logo = Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 200), Vector2(420, 420));
  w->m_Slider = BarSlider("m_Slider", root, Vector2(0, -360), Vector2(520, 36), Color(1, 1, 1, 0.5f), 0.0f);
  LocalText("Label_Loading", root, "1101", 30, Vector2(0, -420), Vector2(520, 50));
  return &w->gameObject();
}

// A switch of the consent page: the toggle, its off and on looks, and its caption.
engine::Toggle* Switch(const std::string& name, engine::Transform* parent, const std::string& key, float y,
                       std::vector<engine::Ref<engine::SceneObject>>& looks, engine::Object* window,
                       const std::string& method) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(150, y), Vector2(120, 60));
  engine::Image* back = AddImage(rt->gameObject(), "Texture/UI/Switch_Back", Color(0.8f, 0.8f, 0.8f, 1.0f));
  auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(back);
  looks.emplace_back(&Picture("Off", rt, "Texture/UI/Switch_Off", Vector2(-30, 0), Vector2(56, 56))->gameObject());
  looks.emplace_back(&Picture("On", rt, "Texture/UI/Switch_On", Vector2(30, 0), Vector2(56, 56))->gameObject());
  toggle->onValueChanged().AddPersistentCall(engine::PersistentCall::Dynamic(window, "UIGDPR", method));
  Ink(LocalText("Caption", parent, key, 30, Vector2(-110, y), Vector2(300, 60)));
  return toggle;
}

engine::SceneObject* BuildGDPR() {
  auto* w = WindowRoot<UIGDPR>("GDPR");
  engine::Transform* root = &w->transform();
  w->Background = &Backdrop(root)->gameObject();
  engine::RectTransform* panel = Panel(root, Vector2(620, 900));
  engine::SceneObject& self = w->gameObject();
  for (int page = 0; page < 4; ++page) {
    engine::RectTransform* p = Stretch("Page" + std::to_string(page), panel);
    w->Root_Page.emplace_back(&p->gameObject());
    Ink(LocalText("Title", p, "1110", 40, Vector2(0, 380), Vector2(560, 70)));
    static const char* kBodies[4] = {"1111", "1112", "1113", "1114"};
    Ink(LocalText("Info", p, kBodies[page], 28, Vector2(0, page == 2 ? 250 : 120), Vector2(540, page == 2 ? 80 : 360)));
    static const char* kAccept[4] = {"1115", "1115", "1119", "1120"};
    static const char* kNext[4] = {"1116", "1116", "1120", "1121"};
    BindInt(TextButton("Btn_Accept", p, kAccept[page], Vector2(0, -300)), &self, "UIGDPR", "ButtonEvent_Accept", page);
    BindInt(TextButton("Btn_Next", p, kNext[page], Vector2(0, -400)), &self, "UIGDPR", "ButtonEvent_Next", page);
    if (page == 2) {
      w->Toggle_Analytics = Switch("Toggle_Analytics", p, "1117", 100, w->Btn_Switch_Analytics, &self, "OnToggle_Analytics");
      w->Toggle_Ads = Switch("Toggle_Ads", p, "1118", 0, w->Btn_Switch_Ads, &self, "OnToggle_Ads");
    }
    if (page == 0) {
      Ink(LocalText("Label_Policy", p, "1122", 26, Vector2(0, -130), Vector2(540, 40)));
      // The links of both store builds; the window shows the ones of this build.
      const std::pair<const char*, std::vector<engine::Ref<engine::SceneObject>>*> sets[] = {
          {"URL_google", &w->URL_google}, {"URL_ios", &w->URL_ios}};
      for (auto& [name, list] : sets) {
        engine::Button* link = Button(name, p, "", Vector2(0, -180), Vector2(540, 50));
        link->GetComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));
        engine::Text* address = Label("Address", &link->transform(), "https://nozzle.invalid/privacy", 24,
                                      Vector2(0, 0), Vector2(540, 50));
        address->SetColor(Color(0.1f, 0.35f, 0.9f, 1.0f));
        link->onClick().AddPersistentCall(engine::PersistentCall::WithObject(&self, "UIGDPR", "ButtonEvent_URL", address));
        list->emplace_back(&link->gameObject());
      }
    }
    p->gameObject().SetActive(page == 0);
  }
  return &self;
}

engine::SceneObject* BuildGDPRTips() {
  auto* w = WindowRoot<UIGDPRTips>("GDPRTips");
  w->m_IsStaticDepth = true;
  w->m_Canvas->SetSortingOrder(kReminderOrder);
  engine::Button* button = Button("Btn_Click", &w->transform(), "Texture/UI/Icon_Privacy", Vector2(-300, 520), Vector2(80, 80));
  BindVoid(button, &w->gameObject(), "UIGDPRTips", "ButtonEvent_Click");
  Ink(LocalText("Label", &button->transform(), "1166", 18, Vector2(0, -56), Vector2(160, 40)));
  return &w->gameObject();
}

engine::InputField* Field(const std::string& name, engine::Transform* parent, const std::string& hintKey, float y) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(0, y), Vector2(480, 70));
  AddImage(rt->gameObject(), "Texture/UI/Input_Back");
  auto* input = rt->gameObject().AddComponent<engine::InputField>();
  input->SetTextComponent(Ink(Label("Text", rt, "", 28, Vector2(0, 0), Vector2(460, 70))));
  engine::Text* hint = LocalText("Placeholder", rt, hintKey, 28, Vector2(0, 0), Vector2(460, 70));
  hint->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
  input->SetPlaceholder(hint);
  return input;
}

engine::SceneObject* BuildCertification() {
  auto* w = WindowRoot<UICertification>("Certification");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(600, 640));
  engine::SceneObject& self = w->gameObject();
  w->Label_Title = Ink(Label("Label_Title", panel, "", 38, Vector2(0, 260), Vector2(520, 60)));
  engine::RectTransform* realName = Stretch("Root_RealName", panel);
  w->Input_Name = Field("Input_Name", realName, "1160", 110);
  w->Input_Identity = Field("Input_Identity", realName, "1161", 10);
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
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(270, 290), Vector2(72, 72));
  BindVoid(close, &self, "UICertification", "ButtonEvent_Close");
  w->Btn_Close = close;
  return &self;
}

engine::SceneObject* BuildFloatingTips() {
  auto* w = WindowRoot<UIFloatingTips>("FloatingTips");
  w->m_IsStaticDepth = true;
  w->m_Canvas->SetSortingOrder(kTipOrder);
  // A tip never takes a click.
  w->m_CanvasGroup->SetBlocksRaycasts(false);
  engine::RectTransform* panel = Rect("Panel", &w->transform(), Vector2(0, 120), Vector2(600, 90));
  AddImage(panel->gameObject(), "Texture/UI/Panel_Tip", Color(0, 0, 0, 0.7f))->SetRaycastTarget(false);
  w->Label_Info = Label("Label_Info", panel, "", 30, Vector2(0, 0), Vector2(580, 90));
  auto* animation = w->gameObject().AddComponent<engine::Animation>();
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kFloatingTips));
  w->m_Animation = animation;
  return &w->gameObject();
}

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
  w->Text_Btn = LocalText("Text_Btn", &sure->transform(), "1016", 30, Vector2(0, 0), Vector2(240, 80));
  return &w->gameObject();
}

engine::SceneObject* BuildNetWarning() {
  auto* w = WindowRoot<UINetWarning>("NetWarning");
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(560, 300));
  Picture("Icon", panel, "Texture/UI/Icon_NoNetwork", Vector2(0, 60), Vector2(90, 90));
  Ink(LocalText("Info", panel, "1030", 28, Vector2(0, -60), Vector2(520, 120)));
  return &w->gameObject();
}

engine::SceneObject* BuildContactUs() {
  auto* w = WindowRoot<UIContactUs>("ContactUs");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(580, 420));
  Ink(LocalText("Title", panel, "1131", 38, Vector2(0, 150), Vector2(520, 60)));
  Ink(LocalText("Info", panel, "1132", 28, Vector2(0, 10), Vector2(520, 180)));
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(250, 170), Vector2(72, 72));
  BindVoid(close, &w->gameObject(), "UIContactUs", "ButtonEvent_Close");
  return &w->gameObject();
}

engine::SceneObject* BuildGameOver() {
  auto* w = WindowRoot<UIGameOver>("GameOver");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* win = Panel(root, Vector2(600, 760), "Root_Win");
  Ink(LocalText("Title", win, "1140", 44, Vector2(0, 300), Vector2(540, 70)));
  Picture("Icon_Coin", win, "Texture/UI/Icon_Coin", Vector2(-70, 160), Vector2(80, 80));
  w->Label_Coin = Ink(Label("Label_Coin", win, "0", 44, Vector2(40, 160), Vector2(200, 80)));
  BindVoid(TextButton("Btn_Continue", win, "1142", Vector2(0, 20)), &self, "UIGameOver", "ButtonEvent_Continue");
  BindVoid(TextButton("Btn_Replay", win, "1143", Vector2(0, -80)), &self, "UIGameOver", "ButtonEvent_Replay");
  BindVoid(TextButton("Btn_Main", win, "1144", Vector2(0, -180)), &self, "UIGameOver", "ButtonEvent_Main");
  BindVoid(TextButton("Btn_Share", win, "1145", Vector2(-190, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Share");
  BindVoid(TextButton("Btn_Rate", win, "1146", Vector2(0, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Rate");
  BindVoid(TextButton("Btn_Rank", win, "1147", Vector2(190, -300), Vector2(170, 70)), &self, "UIGameOver", "ButtonEvent_Rank");
  w->Root_Win = &win->gameObject();
  engine::RectTransform* lose = Panel(root, Vector2(600, 560), "Root_Lose");
  Ink(LocalText("Title", lose, "1141", 44, Vector2(0, 200), Vector2(540, 70)));
  BindVoid(TextButton("Btn_Replay", lose, "1143", Vector2(0, 0)), &self, "UIGameOver", "ButtonEvent_Replay");
  BindVoid(TextButton("Btn_Main", lose, "1144", Vector2(0, -110)), &self, "UIGameOver", "ButtonEvent_Main");
  w->Root_Lose = &lose->gameObject();
  // Over everything while the game's time stands still; a click lets it run again.
  engine::RectTransform* mask = Stretch("Btn_TimeScaleMask", root);
  engine::Image* maskImage = AddImage(mask->gameObject(), "Generated/Solid", Color(0, 0, 0, 0.3f));
  auto* maskButton = mask->gameObject().AddComponent<engine::Button>();
  maskButton->SetTargetGraphic(maskImage);
  BindVoid(maskButton, &self, "UIGameOver", "ButtonEvent_ResetTimeScale");
  mask->gameObject().SetActive(false);
  w->Btn_TimeScaleMask = maskButton;
  return &self;
}

engine::SceneObject* BuildPreloading() {
  auto* w = WindowRoot<UIPreloading>("Preloading");
  engine::Transform* root = &w->transform();
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", Color(0.35f, 0.7f, 0.95f, 1.0f));
  Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 200), Vector2(360, 360));
  w->Label_Txt = LocalText("Label_Txt", root, "1101", 34, Vector2(0, -300), Vector2(520, 60));
  w->m_Group = w->m_CanvasGroup;
  return &w->gameObject();
}

// A close button in a panel's top right corner.
engine::Button* CloseButton(engine::RectTransform* panel, engine::SceneObject& window, const std::string& type,
                            const std::string& method) {
  const Vector2 size = panel->sizeDelta();
  engine::Button* close =
      Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(size.x / 2 - 40, size.y / 2 - 40), Vector2(72, 72));
  BindVoid(close, &window, type, method);
  return close;
}

// A sound, music or vibration switch: the knob slides between its off and on ends.
ButtonOnOff* OnOffSwitch(const std::string& name, engine::Transform* parent, Vector2 pos) {
  engine::Button* button = Button(name, parent, "Texture/UI/Switch_Back", pos, Vector2(120, 60));
  engine::Transform* t = &button->transform();
  Picture("On", t, "Texture/UI/Switch_On", Vector2(0, 0), Vector2(120, 60), Color(0.3f, 0.8f, 0.4f, 1.0f));
  Picture("Knob", t, "Generated/Circle", Vector2(-30, 0), Vector2(54, 54));
  auto* animation = button->gameObject().AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kSwitchOn));
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kSwitchOff));
  auto* onOff = button->gameObject().AddComponent<ButtonOnOff>();
  onOff->m_Animation = animation;
  BindVoid(button, &button->gameObject(), "ButtonOnOff", "ButtonEvent_Click");
  return onOff;
}

// A row of the settings: a caption and its switch.
ButtonOnOff* SwitchRow(const std::string& name, engine::Transform* parent, const std::string& key, float y) {
  engine::RectTransform* row = Rect(name, parent, Vector2(0, y), Vector2(520, 80));
  Ink(LocalText("Caption", row, key, 32, Vector2(-100, 0), Vector2(300, 60)));
  return OnOffSwitch("OnOff", row, Vector2(170, 0));
}

// A link whose address is the binding's text.
void Link(const std::string& name, engine::Transform* parent, const std::string& key, const std::string& url,
          Vector2 pos, engine::SceneObject& window) {
  engine::Button* link = Button(name, parent, "", pos, Vector2(240, 50));
  link->GetComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));
  LocalText("Label", &link->transform(), key, 24, Vector2(0, 0), Vector2(240, 50))
      ->SetColor(Color(0.1f, 0.35f, 0.9f, 1.0f));
  link->onClick().AddPersistentCall(engine::PersistentCall::WithText(&window, "UISetting", "ButtonEvent_URL", url));
}

engine::SceneObject* BuildSetting() {
  auto* w = WindowRoot<UISetting>("Setting");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 860));
  Ink(LocalText("Title", panel, "1150", 40, Vector2(0, 370), Vector2(520, 70)));
  CloseButton(panel, self, "UISetting", "ButtonEvent_Close");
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
  certification->gameObject().SetActive(false);
  w->Btn_Certification = certification;
  engine::Button* logout = TextButton("Btn_LogOut", panel, "1178", Vector2(140, -170), Vector2(240, 74));
  BindVoid(logout, &self, "UISetting", "ButtonEvent_Logout");
  logout->gameObject().SetActive(false);
  w->Btn_LogOut = logout;
  engine::RectTransform* arvo = Rect("Root_Arvo", panel, Vector2(0, -300), Vector2(560, 60));
  Link("Btn_Terms", arvo, "1174", "https://nozzle.invalid/terms", Vector2(-135, 0), self);
  Link("Btn_Policy", arvo, "1175", "https://nozzle.invalid/privacy", Vector2(135, 0), self);
  w->Root_Arvo = &arvo->gameObject();
  engine::RectTransform* contact = Rect("Root_ContactUsCN", panel, Vector2(0, -370), Vector2(560, 50));
  Ink(LocalText("Info", contact, "1176", 24, Vector2(0, 0), Vector2(560, 50)));
  contact->gameObject().SetActive(false);
  w->Root_ContactUsCN = &contact->gameObject();
  engine::RectTransform* pellin = Rect("Root_Pellin", panel, Vector2(0, -370), Vector2(560, 50));
  pellin->gameObject().SetActive(false);
  w->Root_Pellin = &pellin->gameObject();
  return &self;
}

engine::SceneObject* BuildMainMenu() {
  auto* w = WindowRoot<UIMainMenu>("MainMenu");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", Color(0.35f, 0.7f, 0.95f, 1.0f));
  w->Root_PlayerInfo = Rect("Root_PlayerInfo", root, Vector2(0, 560), Vector2(720, 100));
  Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 250), Vector2(380, 380));
  w->Label_Level = Label("Label_Level", root, "", 44, Vector2(0, 0), Vector2(520, 70));
  // Playing is the way out of the menu.
  BindVoid(TextButton("Btn_StartGame", root, "1180", Vector2(0, -160), Vector2(320, 100)), &self, "UIMainMenu",
           "ButtonEvent_StartGame");
  BindVoid(TextButton("Btn_Share", root, "1145", Vector2(-190, -320), Vector2(170, 74)), &self, "UIMainMenu",
           "ButtonEvent_Share");
  BindVoid(TextButton("Btn_GameCenter", root, "1147", Vector2(0, -320), Vector2(170, 74)), &self, "UIMainMenu",
           "ButtonEvent_GameCenter");
  BindVoid(Button("Btn_Setting", root, "Texture/UI/Btn_Setting", Vector2(190, -320), Vector2(90, 90)), &self,
           "UIMainMenu", "ButtonEvent_Setting");
  engine::Button* more = Button("Btn_OppoMore", root, "Texture/UI/Btn_More", Vector2(-290, 440), Vector2(90, 90));
  BindVoid(more, &self, "UIMainMenu", "ButtonEvent_OppoMore");
  w->Btn_OppoMore = more;
  engine::Button* debug = Button("Btn_Debug", root, "Texture/UI/Btn_Debug", Vector2(290, 440), Vector2(90, 90));
  BindVoid(debug, &self, "UIMainMenu", "ButtonEvent_Debug");
  debug->gameObject().SetActive(false);
  w->Btn_Debug = debug;
  return &self;
}

// A debug button with a fixed caption: the tools are for testers and speak English only.
engine::Button* ToolButton(const std::string& name, engine::Transform* parent, const std::string& caption, Vector2 pos,
                           engine::SceneObject& window, const std::string& method) {
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, Vector2(260, 74));
  Label("Label", &button->transform(), caption, 26, Vector2(0, 0), Vector2(260, 74));
  BindVoid(button, &window, "UITest", method);
  return button;
}

engine::SceneObject* BuildTest() {
  auto* w = WindowRoot<UITest>("Test");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 760));
  Ink(LocalText("Title", panel, "1155", 40, Vector2(0, 320), Vector2(520, 70)));
  CloseButton(panel, self, "UITest", "Close");
  w->Label_GM_ABTest = Ink(Label("Label_GM_ABTest", panel, "", 28, Vector2(-130, 200), Vector2(300, 60)));
  ToolButton("Btn_ABTest", panel, "Next group", Vector2(150, 200), self, "ButtonEvent_GM_ABTest");
  w->Label_GM_HintNoVideo = Ink(Label("Label_GM_HintNoVideo", panel, "", 28, Vector2(-130, 100), Vector2(300, 60)));
  ToolButton("Btn_HintNoVideo", panel, "Flip", Vector2(150, 100), self, "Button_HintNoVideo");
  Ink(Label("Caption_Level", panel, "Level", 28, Vector2(-220, 0), Vector2(140, 60)));
  engine::RectTransform* inputRt = Rect("Input_GM_Level", panel, Vector2(80, 0), Vector2(360, 70));
  AddImage(inputRt->gameObject(), "Texture/UI/Input_Back");
  auto* input = inputRt->gameObject().AddComponent<engine::InputField>();
  input->SetTextComponent(Ink(Label("Text", inputRt, "", 28, Vector2(0, 0), Vector2(340, 70))));
  input->onEndEdit().AddPersistentCall(engine::PersistentCall::Dynamic(&self, "UITest", "OnEndInputLevel"));
  w->Input_GM_Level = input;
  ToolButton("Btn_Money", panel, "+10000 coins", Vector2(0, -120), self, "ButtonEvent_Money");
  ToolButton("Btn_Diamond", panel, "+1000 diamonds", Vector2(0, -220), self, "ButtonEvent_Diamond");
  return &self;
}

engine::SceneObject* BuildDiamondDouble() {
  auto* w = WindowRoot<UIDiamondDouble>("DiamondDouble");
  CloseClip(w);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(600, 820));
  Ink(LocalText("Title", panel, "1153", 40, Vector2(0, 340), Vector2(520, 70)));
  Picture("Icon_Diamond", panel, "Texture/UI/Icon_Diamond", Vector2(-50, 250), Vector2(64, 64));
  w->LabelNowNum = Ink(Label("LabelNowNum", panel, "0", 40, Vector2(40, 250), Vector2(160, 64)));
  // The reel: three cells 130 apart over its 390 units, seen through a window on the centre line.
  engine::RectTransform* reel = Rect("Reel", panel, Vector2(0, 60), Vector2(220, 200));
  AddImage(reel->gameObject(), "Texture/UI/Reel_Back", Color(0.9f, 0.85f, 0.7f, 1.0f))->SetRaycastTarget(false);
  reel->gameObject().AddComponent<engine::RectMask2D>();
  // Under the numbers, so it never strikes through the one it marks.
  Picture("CentreLine", reel, "Generated/Solid", Vector2(0, 0), Vector2(220, 4), Color(0.9f, 0.3f, 0.2f, 0.8f));
  const char* kMultiples[] = {"2", "3", "5"};
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* cell = Rect("Cell" + std::to_string(i), reel, Vector2(0, 130.0f * i), Vector2(200, 120));
    Ink(Label("Num", cell, kMultiples[i], 72, Vector2(0, 0), Vector2(200, 120)));
    w->BonusNum.emplace_back(cell);
  }
  Picture("Icon_Times", panel, "Texture/UI/Icon_Diamond", Vector2(-70, -90), Vector2(56, 56));
  w->Label_DoubelNum = Ink(Label("Label_DoubelNum", panel, "0", 44, Vector2(30, -90), Vector2(200, 64)));
  w->TimeSlider = BarSlider("TimeSlider", panel, Vector2(0, -170), Vector2(460, 30), Color(0, 0, 0, 0.3f), 1.0f);
  engine::Button* video = TextButton("Btn_Video", panel, "1182", Vector2(0, -280), Vector2(320, 90));
  ClearOfIcon(video, Picture("Icon_Video", &video->transform(), "Texture/UI/Icon_Video", Vector2(-130, 0), Vector2(50, 50)));
  BindVoid(video, &self, "UIDiamondDouble", "ButtonEvent_Video");
  w->Btn_Video = video;
  w->Btn_Close = CloseButton(panel, self, "UIDiamondDouble", "ButtonEvent_Close");
  return &self;
}

// The sorting the calendar keeps: above the in-play screen and the stations it may open over.
constexpr int kDailyRewardOrder = 300;

// A day of the calendar; the whole cell is its button.
DailyRewardItem* DayCell(engine::Transform* parent, int index, Vector2 pos, const std::string& icon,
                         const std::string& amount) {
  engine::Button* button =
      Button("Day" + std::to_string(index + 1), parent, "Texture/UI/Panel_Day", pos, Vector2(140, 180));
  engine::Transform* t = &button->transform();
  auto* item = button->gameObject().AddComponent<DailyRewardItem>();
  item->Index = index;
  BindVoid(button, &button->gameObject(), "DailyRewardItem", "ButtonEvent_Click");
  item->Label_Day = Ink(Label("Label_Day", t, "", 24, Vector2(0, 68), Vector2(140, 36)));
  Picture("Icon", t, icon, Vector2(0, 10), Vector2(80, 80));
  if (!amount.empty()) Ink(Label("Label_Num", t, amount, 24, Vector2(0, -40), Vector2(140, 30)));
  // The claim look: the object the claimable cell is accepted by.
  engine::RectTransform* claim = Rect("Btn_Accept", t, Vector2(0, -72), Vector2(130, 36));
  AddImage(claim->gameObject(), "Texture/UI/Btn_Green")->SetRaycastTarget(false);
  item->Label_Claim = Label("Label_Claim", claim, "", 20, Vector2(10, 0), Vector2(110, 36));
  item->Im_Video = Picture("Im_Video", claim, "Texture/UI/Icon_Video", Vector2(-50, 0), Vector2(28, 28));
  item->Root_Claim = &claim->gameObject();
  engine::RectTransform* got = Rect("Root_Get", t, Vector2(0, 0), Vector2(140, 180));
  AddImage(got->gameObject(), "Generated/Solid", Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
  Picture("Icon_Check", got, "Generated/Check", Vector2(0, 0), Vector2(70, 70), Color(0.3f, 0.9f, 0.4f, 1.0f));
  got->gameObject().SetActive(false);
  item->Root_Get = &got->gameObject();
  item->Im_Gray = Picture("Im_Gray", t, "Generated/Solid", Vector2(0, 0), Vector2(140, 180), Color(0.5f, 0.5f, 0.5f, 0.4f));
  auto* animation = button->gameObject().AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(kDailyPulse));
  item->ScaleAni = animation;
  return item;
}

engine::SceneObject* BuildDailyReward() {
  auto* w = WindowRoot<UIDailyReward>("DailyReward");
  w->m_Canvas->SetSortingOrder(kDailyRewardOrder);
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(660, 900));
  Ink(LocalText("Title", panel, "1152", 40, Vector2(0, 390), Vector2(520, 70)));
  struct Day {
    const char* icon;
    const char* amount;
  };
  const Day days[UIDailyReward::kSteps] = {
      {"Texture/UI/Icon_VideoTicket", "x1"}, {"Texture/UI/Icon_Diamond", "x10"}, {"Texture/VehicleIcon/Vehicle02", ""},
      {"Texture/UI/Icon_Diamond", "x20"},    {"Texture/SkinIcon/Role02", ""},     {"Texture/UI/Icon_VideoTicket", "x5"},
      {"Texture/PetIcon/Pet2", ""},
  };
  engine::RectTransform* items = Rect("Items", panel, Vector2(0, 60), Vector2(620, 440));
  for (int i = 0; i < UIDailyReward::kSteps; ++i) {
    // Four days on the first row, three on the second.
    const Vector2 pos = i < 4 ? Vector2(-225.0f + 150.0f * i, 110) : Vector2(-150.0f + 150.0f * (i - 4), -100);
    w->Items.emplace_back(DayCell(items, i, pos, days[i].icon, days[i].amount));
  }
  // Declining the video claim; it shows after the free claim.
  engine::Button* noThanks = TextButton("Btn_Close", panel, "1183", Vector2(0, -330));
  BindVoid(noThanks, &self, "UIDailyReward", "ButtonEvent_NoThanks");
  noThanks->gameObject().SetActive(false);
  w->Btn_NoThanks = noThanks;
  return &self;
}

engine::SceneObject* BuildShop() {
  auto* w = WindowRoot<UIShop>("Shop");
  engine::Transform* root = &w->transform();
  engine::SceneObject& self = w->gameObject();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 820));
  Ink(LocalText("Title", panel, "1151", 40, Vector2(0, 350), Vector2(520, 70)));
  CloseButton(panel, self, "UIShop", "ButtonEvent_Close");
  engine::Button* free = Button("FreeDiamondVideo", panel, "Texture/UI/Panel_Offer", Vector2(0, 120), Vector2(260, 300));
  engine::Transform* f = &free->transform();
  BindVoid(free, &self, "UIShop", "ButtonEvent_FreeDiamond");
  Ink(LocalText("Title", f, "1184", 28, Vector2(0, 115), Vector2(240, 50)));
  Picture("Icon_Diamond", f, "Texture/UI/Icon_Diamond", Vector2(0, 20), Vector2(110, 110));
  w->Label_FreeNum = Ink(Label("Label_FreeNum", f, std::string("x").append(std::to_string(UIShop::kFreeDiamonds)), 32, Vector2(0, -60),
                               Vector2(200, 44)));
  w->Label_FreeTime = Ink(Label("Label_FreeTime", f, "00:00:00", 30, Vector2(0, -60), Vector2(200, 44)));
  engine::RectTransform* video = Rect("Root_FreeD_Video", f, Vector2(0, -115), Vector2(220, 56));
  AddImage(video->gameObject(), "Texture/UI/Btn_Yellow")->SetRaycastTarget(false);
  Picture("Icon_Video", video, "Texture/UI/Icon_Video", Vector2(-80, 0), Vector2(40, 40));
  LocalText("Label", video, "1185", 22, Vector2(20, 0), Vector2(170, 56));
  w->Root_FreeD_Video = &video->gameObject();
  engine::RectTransform* noVideo = Rect("Root_FreeD_NoVideo", f, Vector2(0, -115), Vector2(220, 56));
  AddImage(noVideo->gameObject(), "Texture/UI/Btn_Green")->SetRaycastTarget(false);
  LocalText("Label", noVideo, "1186", 26, Vector2(0, 0), Vector2(220, 56));
  w->Root_FreeD_NoVideo = &noVideo->gameObject();
  w->FreeDiamondVideo = &free->gameObject();
  return &self;
}

}  // namespace

void RegisterWindowTemplates() {
  // The claimable day's pulse.
  engine::AnimationClip::Register(kDailyPulse, [](engine::AnimationClip& c) {
    for (const char* axis : {"localScale.x", "localScale.y"})
      c.SetCurve("", "Transform", axis, engine::AnimationCurve::Polyline({{0.0f, 1.0f}, {0.4f, 1.08f}, {0.8f, 1.0f}}));
    c.wrapMode = engine::WrapMode::Loop;
  });
  engine::Resources::RegisterTemplate("UI/LaunchLoading", BuildLaunchLoading);
  engine::Resources::RegisterTemplate("UI/GDPR", BuildGDPR);
  engine::Resources::RegisterTemplate("UI/GDPRTips", BuildGDPRTips);
  engine::Resources::RegisterTemplate("UI/Certification", BuildCertification);
  engine::Resources::RegisterTemplate("UI/FloatingTips", BuildFloatingTips);
  engine::Resources::RegisterTemplate("UI/MessageBox", BuildMessageBox);
  engine::Resources::RegisterTemplate("UI/NetWarning", BuildNetWarning);
  engine::Resources::RegisterTemplate("UI/ContactUs", BuildContactUs);
  engine::Resources::RegisterTemplate("UI/GameOver", BuildGameOver);
  engine::Resources::RegisterTemplate("UI/Preloading", BuildPreloading);
  engine::Resources::RegisterTemplate("UI/MainMenu", BuildMainMenu);
  engine::Resources::RegisterTemplate("UI/Setting", BuildSetting);
  engine::Resources::RegisterTemplate("UI/Shop", BuildShop);
  engine::Resources::RegisterTemplate("UI/DailyReward", BuildDailyReward);
  engine::Resources::RegisterTemplate("UI/DiamondDouble", BuildDiamondDouble);
  engine::Resources::RegisterTemplate("UI/Test", BuildTest);
}
