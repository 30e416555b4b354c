/*
 * Fills the settings window from stored state and wires its controls. Start reads the two mute
 * flags and the vibration setting, gives the switches handlers that write a change straight back,
 * then lets ApplyEdition pick the blocks for the build. The button handlers either leave the
 * window up, close it, or close it and hand over to another window. For a hand-over OnCloseOpen
 * has to be cleared before Close.
 */
#include "ui/UISetting.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "native/KTSound2D.h"
#include "services/AntiAddictSystem.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/TUtility.h"
#include "ui/ButtonOnOff.h"
#include "ui/EUIName.h"
#include "ui/UICertification.h"
#include "ui/UIGDPR.h"
#include "ui/UIMainMenu.h"
#include "ui/UIManager.h"

// The strings are the names under which members are registered. A C++ rename does not change them,
// and changing a string breaks whatever refers to the member by that name.
NZ_DEFINE_COMPONENT(UISetting) {
  t.Field("Root_Arvo", &UISetting::Root_Arvo)
      .Field("Root_ContactUsCN", &UISetting::Root_ContactUsCN)
      .Field("Root_Pellin", &UISetting::Root_Pellin)
      .Field("OnOff_Audio", &UISetting::OnOff_Audio)
      .Field("OnOff_BGM", &UISetting::OnOff_BGM)
      .Field("OnOff_Vibrate", &UISetting::OnOff_Vibrate)
      .Field("Btn_Privacy", &UISetting::Btn_Privacy)
      .Field("Btn_Certification", &UISetting::Btn_Certification)
      .Field("Btn_LogOut", &UISetting::Btn_LogOut)
      .Field("Label_ButtonCertification", &UISetting::Label_ButtonCertification)
      .Method("ButtonEvent_Close", &UISetting::ButtonEvent_Close)
      .Method("ButtonEvent_Privacy", &UISetting::ButtonEvent_Privacy)
      .Method("ButtonEvent_Certification", &UISetting::ButtonEvent_Certification)
      .Method("ButtonEvent_Logout", &UISetting::ButtonEvent_Logout)
      .Method("ButtonEvent_Agreement", &UISetting::ButtonEvent_Agreement)
      .Method("ButtonEvent_URL", &UISetting::ButtonEvent_URL)
      .Method("Close", &UISetting::Close);
}

namespace {
void Show(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void ShowButton(engine::Button* button, bool on) {
  if (button) button->gameObject().SetActive(on);
}
}  // namespace

void UISetting::Start() {
  // The mute switches belong to the sound manager; their stored values are the truth here.
  if (OnOff_Audio) {
    // The preference stores mute while the switch shows sound, so both directions invert: a stored
    // 0 or a missing key gives on, and turning the switch off passes true to the mute setter. The
    // state is set before the handler is attached, so showing the stored value does not write it
    // back.
    OnOff_Audio->SetDefaultState(engine::Prefs::GetInt("isSound2DMuteSoundEffect", 0) == 0);
    OnOff_Audio->OnChangeState = [](bool on) { KTSound2D::SetMuteSoundEffect(!on); };
  }
  if (OnOff_BGM) {
    OnOff_BGM->SetDefaultState(engine::Prefs::GetInt("isSound2DMuteBackground", 0) == 0);
    OnOff_BGM->OnChangeState = [](bool on) { KTSound2D::SetMuteBackground(!on); };
  }
  if (OnOff_Vibrate) {
    OnOff_Vibrate->SetDefaultState(GameData::GetVibrate());
    OnOff_Vibrate->OnChangeState = [](bool on) { GameData::SetVibrate(on); };
    // Tablets do not vibrate.
    UIManager* m = UIManager::Instance();
    // The whole row is hidden, not just the switch, so its caption goes with it. A switch without
    // a parent is left as it is.
    if (m && m->IsPad())
      if (engine::Transform* row = OnOff_Vibrate->transform().parent()) row->gameObject().SetActive(false);
  }
  ApplyEdition(GameSetting::AppPlatform());
  Show(Root_Pellin.get(), false);
}

void UISetting::ApplyEdition(GameSetting::PlatformVersion edition) {
  using PV = GameSetting::PlatformVersion;
  // International and AppstoreCN touch only the privacy button, which follows the EU flag; their
  // other blocks keep the state they were laid out with. The two Chinese editions differ in a
  // single block: Root_ContactUsCN shows for ChineseAndroid and is hidden for ChineseAudit.
  switch (edition) {
    case PV::International:
    case PV::AppstoreCN: ShowButton(Btn_Privacy.get(), GameData::GetGDPR_EUUser()); break;
    case PV::ChineseAndroid:
    case PV::ChineseAudit:
      Show(Root_Arvo.get(), false);
      Show(Root_ContactUsCN.get(), edition == PV::ChineseAndroid);
      ShowButton(Btn_Privacy.get(), true);
      break;
  }
}

void UISetting::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:close");
  TUtility::Vibrate(1);
}

void UISetting::ButtonEvent_Privacy() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  if (!GameData::GetGDPR_EUUser()) return;
  if (UIManager* m = UIManager::Instance()) m->OpenGDPRWin(2, nullptr);
}

void UISetting::ButtonEvent_Certification() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  UIManager* m = UIManager::Instance();
  // A player who is already authenticated gets a tip and the window stays open, with its close
  // callback untouched.
  if (AntiAddictSystem::IsAuthentication()) {
    if (m) m->CreatFloatingTips("已实名认证");
    return;
  }
  // The main menu takes over: the opener's close callback must not run under it.
  OnCloseOpen = nullptr;
  Close();
  if (m) m->OpenWindow<UIMainMenu>(EUIName::MainMenu);
  AntiAddictSystem::OpenAuthentication();
}

void UISetting::ButtonEvent_Logout() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  // Cleared before Close for the same reason as in ButtonEvent_Certification: the certification
  // window takes over, so the opener's callback must not run as well.
  OnCloseOpen = nullptr;
  Close();
  if (UIManager* m = UIManager::Instance())
    m->OpenWindow<UICertification>(EUIName::Certification,
                                   [](UICertification* w) { w->Open(UICertification::EType::Logout); });
}

void UISetting::ButtonEvent_Agreement() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UISetting::ButtonEvent_URL(const std::string& url) {
  // A link is content, not code: only web addresses reach the browser.
  if (!UIGDPR::IsOpenableAddress(url)) {
    // A refused address is logged and dropped, so a wrong binding shows up in the log while the
    // player sees nothing happen.
    engine::Log::Warning("Not a web address, not opened: " + url);
    return;
  }
  BRISEL::BZNative::Instance().OpenURL(url);
}

void UISetting::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
}
