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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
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

const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
const Color kPanel(0.96f, 0.96f, 0.92f, 1.0f);
const Color kInk(0.15f, 0.15f, 0.2f, 1.0f);

// A full-screen backdrop that takes the clicks meant for what lies below.
engine::Image* Backdrop(engine::Transform* parent, const std::string& name = "Background") {
  engine::RectTransform* rt = Stretch(name, parent);
  return AddImage(rt->gameObject(), "Generated/Solid", kDim);
}

engine::RectTransform* Panel(engine::Transform* parent, Vector2 size, const std::string& name = "Panel") {
  engine::RectTransform* rt = Rect(name, parent, Vector2(0, 0), size);
  AddImage(rt->gameObject(), "Texture/UI/Panel_Window", kPanel);
  return rt;
}

engine::Text* Ink(engine::Text* text) {
  text->SetColor(kInk);
  return text;
}

engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& key, Vector2 pos,
                           Vector2 size = Vector2(260, 84)) {
  engine::Button* button = Button(name, parent, "Texture/UI/Btn_Green", pos, size);
  LocalText("Label", &button->transform(), key, 30, Vector2(0, 0), size);
  return button;
}

void CloseClip(UIWindowBase* window) {
  auto* animation = window->gameObject().AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kWindowClose));
  window->m_CloseClipName = uiclips::kWindowCloseName;
}

engine::SceneObject* BuildLaunchLoading() {
  auto* w = WindowRoot<UILaunchLoading>("LaunchLoading");
  engine::Transform* root = &w->transform();
  AddImage(Stretch("Background", root)->gameObject(), "Generated/Solid", Color(0.35f, 0.7f, 0.95f, 1.0f));
  w->Im_Logo = Picture("Im_Logo", root, "Texture/UI/Logo_Nozzle", Vector2(0, 200), Vector2(420, 420));
  engine::RectTransform* sliderRt = Rect("m_Slider", root, Vector2(0, -360), Vector2(520, 36));
  AddImage(sliderRt->gameObject(), "Texture/UI/Bar_Back", Color(1, 1, 1, 0.5f))->SetRaycastTarget(false);
  engine::RectTransform* area = Stretch("Fill Area", sliderRt);
  engine::RectTransform* fill = Stretch("Fill", area);
  AddImage(fill->gameObject(), "Texture/UI/Bar_Fill", Color(1.0f, 0.8f, 0.2f, 1.0f))->SetRaycastTarget(false);
  auto* slider = sliderRt->gameObject().AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fill);
  slider->SetValue(0.0f);
  w->m_Slider = slider;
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
  LocalText("Label_Txt", root, "1101", 34, Vector2(0, -300), Vector2(520, 60));
  return &w->gameObject();
}

// A plain panel with a title and a close button, for the windows whose content comes later.
template <class W>
engine::SceneObject* BuildPanelWindow(const std::string& name, const std::string& titleKey) {
  auto* w = WindowRoot<W>(name);
  engine::Transform* root = &w->transform();
  Backdrop(root);
  engine::RectTransform* panel = Panel(root, Vector2(620, 820));
  Ink(LocalText("Title", panel, titleKey, 40, Vector2(0, 350), Vector2(520, 70)));
  engine::Button* close = Button("Btn_Close", panel, "Texture/UI/Btn_Close", Vector2(270, 370), Vector2(72, 72));
  BindVoid(close, &w->gameObject(), W::StaticType().Name(), "Close");
  return &w->gameObject();
}

}  // namespace

void RegisterWindowTemplates() {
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
  engine::Resources::RegisterTemplate("UI/MainMenu", [] { return BuildPanelWindow<UIMainMenu>("MainMenu", "1144"); });
  engine::Resources::RegisterTemplate("UI/Setting", [] { return BuildPanelWindow<UISetting>("Setting", "1150"); });
  engine::Resources::RegisterTemplate("UI/Shop", [] { return BuildPanelWindow<UIShop>("Shop", "1151"); });
  engine::Resources::RegisterTemplate("UI/DailyReward",
                                      [] { return BuildPanelWindow<UIDailyReward>("DailyReward", "1152"); });
  engine::Resources::RegisterTemplate("UI/DiamondDouble",
                                      [] { return BuildPanelWindow<UIDiamondDouble>("DiamondDouble", "1153"); });
  engine::Resources::RegisterTemplate("UI/Test", [] { return BuildPanelWindow<UITest>("Test", "1155"); });
}
