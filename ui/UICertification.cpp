/*
 * Runs one window with three panels: real-name entry, account logout and the play-time limit. Open
 * picks the panel and title, and the button handlers pass the work to AntiAddictSystem or quit the
 * game. Closing leads to the main menu, so a handler that calls Close also brings the menu up.
 */
#include "ui/UICertification.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/AntiAddictSystem.h"
#include "services/Common.h"
#include "state/TUtility.h"
#include "ui/UIMainMenu.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UICertification) {
  t.Field("Root_RealName", &UICertification::Root_RealName)
      .Field("Root_Logout", &UICertification::Root_Logout)
      .Field("Root_Timeout", &UICertification::Root_Timeout)
      .Field("Btn_Close", &UICertification::Btn_Close)
      .Field("Label_Title", &UICertification::Label_Title)
      .Field("Input_Name", &UICertification::Input_Name)
      .Field("Input_Identity", &UICertification::Input_Identity)
      .Method("ButtonEvent_Close", &UICertification::ButtonEvent_Close)
      .Method("ButtonEvent_SureIdentity", &UICertification::ButtonEvent_SureIdentity)
      .Method("ButtonEvent_SureLogout", &UICertification::ButtonEvent_SureLogout)
      .Method("ButtonEvent_Timeout", &UICertification::ButtonEvent_Timeout);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}
// Goes through the window manager and not through this window, so a message can still appear after
// the window has closed. Without a manager the message is dropped.
void Tip(const std::string& text) {
  if (UIManager* m = UIManager::Instance()) m->CreatFloatingTips(text);
}
}  // namespace

void UICertification::Open(EType openType) {
  // Each panel is set by its own comparison, so showing one also hides the other two, whatever was
  // active before.
  Show(Root_RealName, openType == EType::RealName);
  Show(Root_Logout, openType == EType::Logout);
  Show(Root_Timeout, openType == EType::Timeout);
  if (!Label_Title) return;
  switch (openType) {
    case EType::RealName: Label_Title->SetText("实名认证"); break;
    case EType::Logout: Label_Title->SetText("注销账号"); break;
    case EType::Timeout:
      Label_Title->SetText("防沉迷");
      // Only the timeout panel hides the close button; the other two leave it as it is.
      if (Btn_Close) Btn_Close->gameObject().SetActive(false);
      break;
  }
}

void UICertification::Close() {
  // A second call while the window is already closing would open the main menu again.
  if (IsClosing()) return;
  UIWindowBase::Close();
  if (UIManager* m = UIManager::Instance()) m->OpenWindow<UIMainMenu>(EUIName::MainMenu);
}

void UICertification::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UICertification::ButtonEvent_SureIdentity() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  const std::string name = Input_Name ? Input_Name->text() : std::string();
  const std::string number = Input_Identity ? Input_Identity->text() : std::string();
  // A missing input field reads as an empty string and ends here too. The window stays open so
  // that the player can complete the entry. Only emptiness is tested, so the format of the number
  // is left to the authentication call.
  if (name.empty() || number.empty()) {
    Tip("请输入真实姓名和身份证号");
    return;
  }
  // The name and number were copied out above, so the window can close before the request is made.
  // The two callbacks capture nothing from it and report the result as floating tips.
  Close();
  AntiAddictSystem::DoAuthentication(name, number, [] { Tip("实名认证成功"); }, [] { Tip("实名认证失败"); });
}

void UICertification::ButtonEvent_SureLogout() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  AntiAddictSystem::ClearData();
}

void UICertification::ButtonEvent_Timeout() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  // Ends the whole game instead of calling Close, which would lead back to the main menu.
  engine::Engine::Get().Quit();
}
