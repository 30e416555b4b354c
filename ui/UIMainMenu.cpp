/*
 * Runs the start page: it fills in the currency bar and level title when the window starts, then
 * turns button presses into window changes through UIManager. The handlers that open another page
 * first close the listed windows and then open their own, in that order. The instance pointer and
 * the verification flag live in one shared Statics object, so the flag outlasts a single menu.
 */
#include "ui/UIMainMenu.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "native/BZNative.h"
#include "services/AntiAddictSystem.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LocalizationSetting.h"
#include "state/TUtility.h"
#include "ui/EUIName.h"
#include "ui/UIGamePlay.h"
#include "ui/UIManager.h"
#include "ui/UISetting.h"
#include "ui/UITest.h"

NZ_DEFINE_COMPONENT(UIMainMenu) {
  t.Field("Root_PlayerInfo", &UIMainMenu::Root_PlayerInfo)
      .Field("Btn_Debug", &UIMainMenu::Btn_Debug)
      .Field("Btn_OppoMore", &UIMainMenu::Btn_OppoMore)
      .Field("Label_Level", &UIMainMenu::Label_Level)
      .Method("ActivePlayerInfo", &UIMainMenu::ActivePlayerInfo)
      .Method("ButtonEvent_Setting", &UIMainMenu::ButtonEvent_Setting)
      .Method("ButtonEvent_StartGame", &UIMainMenu::ButtonEvent_StartGame)
      .Method("ButtonEvent_Share", &UIMainMenu::ButtonEvent_Share)
      .Method("ButtonEvent_GameCenter", &UIMainMenu::ButtonEvent_GameCenter)
      .Method("ButtonEvent_OppoMore", &UIMainMenu::ButtonEvent_OppoMore)
      .Method("ButtonEvent_GM_ClearData", &UIMainMenu::ButtonEvent_GM_ClearData)
      .Method("ButtonEvent_Debug", &UIMainMenu::ButtonEvent_Debug)
      .Method("Close", &UIMainMenu::Close);
}

namespace {
struct Statics {
  engine::Ref<UIMainMenu> instance;
  bool showCertification = true;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

UIMainMenu* UIMainMenu::Instance() { return S().instance.get(); }
bool& UIMainMenu::ShowCertification() { return S().showCertification; }

void UIMainMenu::Awake() {
  UIWindowBase::Awake();
  S().instance = this;
}

void UIMainMenu::Start() {
  // The bar is built under Root_PlayerInfo, so ActivePlayerInfo can later show or hide it by
  // switching that parent alone.
  UIManager::CreatPlayerInfoItem(Root_PlayerInfo.get());
  if (Btn_Debug) Btn_Debug->gameObject().SetActive(GameSetting::Test_ShowGMTools());
  if (Label_Level) {
    // Without a level loaded in this run the title names the level the game scene would load.
    LevelConfig* level = GameManager::CurrentLevel();
    // Level indexes count from 0 while the title counts from 1: index 4 is shown as "5".
    const int index = level ? level->Index : GameData::GetLevelLastPlay();
    std::string format = LocalizationSetting::GetString("2001");
    // Replaces the first "{0}", three characters long, with the number. A translation without the
    // placeholder is shown unchanged.
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(index + 1));
    Label_Level->SetText(format);
  }
  if (Btn_OppoMore) Btn_OppoMore->gameObject().SetActive(false);
  if (ShowCertification()) {
    // The flag drops before the service is asked, so a later menu skips this block even when no
    // form was opened this time.
    ShowCertification() = false;
    if (AntiAddictSystem::IsOpenAuthenticationUiStartApp()) AntiAddictSystem::OpenAuthentication();
  }
}

void UIMainMenu::ActivePlayerInfo(bool active) {
  if (Root_PlayerInfo) Root_PlayerInfo->gameObject().SetActive(active);
}

void UIMainMenu::ButtonEvent_Setting() {
  if (UIManager* m = UIManager::Instance()) {
    // Must come before OpenWindow: the new window joins the same list and would be closed along
    // with the others.
    m->CloseAllWindow();
    m->OpenWindow<UISetting>(EUIName::Setting);
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

// Close runs directly, then CloseAllWindow may reach this same menu again through the list; the
// IsClosing test in Close turns a repeated call into a no-op while closing is under way.
void UIMainMenu::ButtonEvent_StartGame() {
  Close();
  if (UIManager* m = UIManager::Instance()) {
    m->CloseAllWindow();
    m->OpenWindow<UIGamePlay>(EUIName::GamePlay);
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIMainMenu::ButtonEvent_Share() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  UIManager::GameShare();
}

void UIMainMenu::ButtonEvent_GameCenter() {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  engine::Log::Info("No leaderboard on this platform");
}

void UIMainMenu::ButtonEvent_OppoMore() {
  engine::Log::Info("Oppo More Button Clicked.");
  BRISEL::BZNative::Instance().CallAction_Void(NativeAction::ShowMoreGames, "");
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIMainMenu::ButtonEvent_GM_ClearData() {
  // A player's whole progress is one message away from this handler: only testers may wipe it.
  if (!GameSetting::Test_ShowGMTools()) {
    engine::Log::Warning("Clearing the saved data needs a build with the debug tools");
    return;
  }
  // The wipe covers every preference, including one-time flags such as the one UIManager keeps for
  // the video-ticket animation, so that animation can play again afterwards.
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
}

void UIMainMenu::ButtonEvent_Debug() {
  if (UIManager* m = UIManager::Instance()) {
    m->CloseAllWindow();
    m->OpenWindow<UITest>(EUIName::Test);
  }
}

void UIMainMenu::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
}
