/*
 * Brings the game up on the application object: native services first, then the test group, then
 * the managers, while consent is polled in a routine beside them. Awake calls Initialize, which
 * waits for the remote config before InitRemoteAB picks a group and adds the game components, so
 * the managers can appear after Awake has returned. Consent ends in a shared flag that other code
 * can read. Later the object handles focus changes and the quit key.
 */
#include "ui/ApplicationScene.h"

#include "base/DateTime.h"
#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/SystemLanguage.h"
#include "native/BZNative.h"
#include "native/KTSound2D.h"
#include "services/AdsManager.h"
#include "services/AntiAddictSystem.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/ExceptionHandler.h"
#include "services/MessageTemplate.h"
#include "services/QuillfenHelper.h"
#include "services/QuillfenSetting.h"
#include "services/SocialEventHelper.h"
#include "state/GameData.h"
#include "state/GeneratorManager.h"
#include "state/LevelDataManager.h"
#include "state/LevelSetting.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/RemoteConfig.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "ui/GuideManager.h"
#include "ui/UIManager.h"

using BRISEL::BZNative;
using BRISEL::GDPRConsentStatus;

NZ_DEFINE_COMPONENT(ApplicationScene) {}

namespace {
bool& GDPRFinished() {
  static PerRun<bool> finished;
  return *finished;
}
}  // namespace

bool ApplicationScene::GetGDPRFinish() { return GDPRFinished(); }
void ApplicationScene::SetGDPRFinish(bool finished) { GDPRFinished() = finished; }

void ApplicationScene::SuperOnAwake() {
  engine::Log::SetEnabled(false);
  KTApplication::SuperOnAwake();
  // A refused second start-up object is already on its way out; it must not go on setting up.
  if (AppInstance() != this) return;
  // The international edition: every player takes part in the remote test groups.
  GameData::SetUserABTest(true);
  // Must follow the line above: Initialize reads that flag to decide whether to wait for the
  // remote config.
  Initialize();
  StartRoutine(GetGDPRInfo());
  GameData::SetLogin();
  GameData::SetLaunchTimes();
  if (!UIManager::Instance()) engine::InstantiateTemplate("UI/UIRoot");
}

void ApplicationScene::Initialize() {
  KTSound2D::isLoadFromResources() = true;
  BZNative::Instance().Start();
  engine::SystemLanguage language = engine::GetSystemLanguage();
  // Simplified Chinese is folded into Chinese, so the settings see one value for both.
  if (language == engine::SystemLanguage::ChineseSimplified) language = engine::SystemLanguage::Chinese;
  BRISEL::SettingReader::Asset()->Language = language;
  if (GameData::GetUserABTest())
    StartRoutine(WaitRemoteConfig());
  else
    InitRemoteAB();
  SocialEventHelper::Init();
  ArvoAnalyticsHelper::Init();
  BZNative::Instance().SetBriselNativeAndroidVersion(2);
  AdsManager::Init();
  // The market identity component answers to this receiver; nothing else makes it.
  AntiAddictSystem::Create();
}

// Checks once a frame with no time limit. Until it gets through, none of InitGameComponent's
// managers has been added.
engine::Routine ApplicationScene::WaitRemoteConfig() {
  while (!RemoteConfig::IsInited()) co_await engine::NextFrame();
  InitRemoteAB();
}

void ApplicationScene::InitRemoteAB() {
  if (GameData::GetUserABTest()) {
    // Both are read; a value that is not a whole number counts as absent.
    const int confversion = RemoteConfig::GetRemoteConfigIntValue("confversion");
    const int lastconfversion = RemoteConfig::GetRemoteConfigIntValue("lastconfversion");
    SetABType(confversion);
    // confversion comes first; 1091 asks for Mode_B. A value outside the three known ones, such as
    // 7, asks for Mode_OldUser, and if that is what reads back, lastconfversion gets its turn.
    if (GameData::ABGameType() == GameData::Mode_OldUser) SetABType(lastconfversion);
  }
  // The group is settled before the managers are added, so they can read it as they start.
  InitGameComponent();
  InitMT();
}

void ApplicationScene::SetABType(int version) {
  GameData::GameModeType group;
  switch (version) {
    case 1090: group = GameData::Mode_Default; break;
    case 1091: group = GameData::Mode_B; break;
    case 1092: group = GameData::Mode_C; break;
    default: group = GameData::Mode_OldUser; break;
  }
  GameData::InitABType(group);
}

void ApplicationScene::InitGameComponent() {
  engine::SceneObject& self = gameObject();
  self.AddComponent<ExceptionHandler>();
  self.AddComponent<LevelDataManager>();
  self.AddComponent<SkinManager>();
  self.AddComponent<PlayerDataManager>();
  self.AddComponent<PetManager>();
  self.AddComponent<GeneratorManager>();
  self.AddComponent<VehicleManager>();
  GuideManager::InitGuide();
  LevelSetting::Init();
  // With 10 levels, index 9 still passes and index 10, past the last, does not.
  if (GameData::GetLevelIndex() < LevelSetting::LevelCount()) GameData::SetLevelClearTimes(true);
}

void ApplicationScene::InitMT() {
  // The partner's id and signing key are build settings, not code.
  const QuillfenSetting* setting = QuillfenSetting::Instance();
  QuillfenHelper::Init(setting ? setting->m_AppID : std::string(), setting ? setting->m_AppKey : std::string());
  QuillfenHelper::TriggerAppStartEvent();
}

// Reads the consent once, then up to six more times with half a second after each, so about 3 s at
// most. The finished flag goes up whatever the answer, a missing one included, so code waiting on
// it is not held for good.
engine::Routine ApplicationScene::GetGDPRInfo() {
  SetGDPRFinish(false);
  int repeats = 0;
  GDPRConsentStatus status = BZNative::Instance().GetGDPRAdsConsent();
  while (status == GDPRConsentStatus::SDK_NOT_INITIALIZED && repeats < 6) {
    status = BZNative::Instance().GetGDPRAdsConsent();
    ++repeats;
    co_await engine::Seconds(0.5f);
  }
  if (status == GDPRConsentStatus::NO_USER_CONSENT) {
    engine::Log::Info("===========GDPR User=====");
    GameData::SetGDPR_EUUser(1);
  }
  SetGDPRFinish(true);
}

void ApplicationScene::OnApplicationFocus(bool focused) {
  // Cleared on gaining and on losing focus alike; the reminders are added only on losing it, so
  // leaving repeatedly does not stack them.
  BZNative::Instance().ClearAllLocalNotifications();
  if (!focused) {
    auto text = [](const char* key) {
      auto row = MessageTemplate::Tem({key});
      return row ? row->Text : std::string();
    };
    BZNative::Instance().AddCommonLocalNotifications(text("notify:nextday"), text("notify:thirdday"),
                                                     text("notify:fourthday"));
  }
  engine::Log::Info(std::string("ApplicationScene--------") + (focused ? "进入前台 " : "进入后台 ") +
                    DateTime::Now().ToString());
}

void ApplicationScene::LateUpdate() {
  // A frame in which Menu is released together with Escape does not ask to quit.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !engine::Input::GetKeyUp(engine::KeyCode::Menu))
    BZNative::Instance().CallAction_Void(NativeAction::ConfirmQuit, "");
}
