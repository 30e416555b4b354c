/*
 * Keeps the list of open windows and builds each one from a template named after its EUIName.
 * Opening adds to the end of the list, so the order of the list is the stacking order that the
 * depth and top-window queries read. Entries are weak in effect: a window can vanish while its
 * entry stays, so walks over the list test for null. Scene loads decide when the list is emptied
 * and when the single stored callback runs. The consent methods form a loop in which closing the
 * form may bring up the tip, and opening the form closes the tip.
 */
#include "ui/UIManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/PerRun.h"
#include "base/RuntimeDebug.h"
#include "base/SettingReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "services/AFEventSetting.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/Common.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/TUtility.h"
#include "ui/ApplicationScene.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIGDPR.h"
#include "ui/UIGDPRTips.h"
#include "ui/UILaunchLoading.h"
#include "ui/UIPreloading.h"

// These names are plain text, so renaming a member in the class does not change them; anything
// that refers to a field or method by its text depends on the spelling here.
NZ_DEFINE_COMPONENT(UIManager) {
  t.Field("m_Canvas", &UIManager::m_Canvas)
      .Field("m_Camera", &UIManager::m_Camera)
      .Field("m_CanvasRect", &UIManager::m_CanvasRect)
      .Field("m_RootWindow", &UIManager::m_RootWindow)
      .Field("m_RootOther", &UIManager::m_RootOther)
      .Field("m_CrossPromoView", &UIManager::m_CrossPromoView)
      .Field("m_CrossPromoView_Pellin", &UIManager::m_CrossPromoView_Pellin)
      .Field("Root_FPS", &UIManager::Root_FPS)
      .Field("Root_XHead", &UIManager::Root_XHead)
      .Field("m_EventTrigger", &UIManager::m_EventTrigger)
      .Field("m_ScreenWidth", &UIManager::m_ScreenWidth)
      .Field("m_ScreenHeigh", &UIManager::m_ScreenHeigh)
      .Field("b_IsShowID", &UIManager::b_IsShowID)
      .Method("ButtonEvent_WarningGDPR", &UIManager::ButtonEvent_WarningGDPR);
}

namespace {
engine::Ref<UIManager>& Slot() {
  static PerRun<engine::Ref<UIManager>> instance;
  return *instance;
}
}  // namespace

UIManager* UIManager::Instance() { return Slot().get(); }

void UIManager::Awake() {
  // A second root, for example from a scene that holds its own, destroys itself and returns before
  // subscribing. Otherwise each scene load would be handled twice.
  if (Slot()) {
    engine::Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  sceneLoaded_ = engine::Scenes::sceneLoaded().Subscribe(
      [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  Slot() = this;

  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float dpi = engine::Screen::dpi();
  // A platform that does not know its dpi reports 0: that is no tablet.
  isPad_ = dpi > 0.0f && std::sqrt(w * w + h * h) / dpi >= 7.0f;

  // With a notch, the negative offset moves the top edge of the window root down by 107 units;
  // without one the edge stays at its anchor.
  const engine::Vector2 top = BRISEL::BZNative::Instance().IsAndroidNotchSupport()
                                  ? engine::Vector2(0.0f, static_cast<float>(IPHONEX_OFFSET))
                                  : engine::Vector2(0.0f, 0.0f);
  if (m_RootWindow) m_RootWindow->SetOffsetMax(top);
  // Copies the value just set, so it has to follow the line above for both roots to start at the
  // same height.
  if (m_RootOther && m_RootWindow) m_RootOther->SetOffsetMax(m_RootWindow->offsetMax());
  if (Root_FPS) Root_FPS->SetActive(GameSetting::ShowFPS());
}

void UIManager::Start() {
  style.textColor = engine::Color::red;
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.fontSize = 40;
  style.wordWrap = true;
  const auto& sequence = BRISEL::SettingReader::Asset()->RuntimeDebugCommand;
  RuntimeDebug* debug = RuntimeDebug::CreateRuntimeCommand("RunTimeDebug", RuntimeDebug::FromValues(sequence),
                                                           [this](bool on) { b_IsShowID = on; });
  debug->areaRatio = 0.5f;
  // OnGUI is registered from the start but draws nothing while b_IsShowID is false; the debug
  // command above switches that flag.
  guiToken_ = engine::GUI::Register(*this, [this] { OnGUI(); });
}

// Both callbacks capture this object, so they are dropped here before it goes away. A duplicate
// that left Awake early has a zero token and skips Unregister.
void UIManager::OnDestroy() {
  sceneLoaded_.Reset();
  if (guiToken_) engine::GUI::Unregister(guiToken_);
  guiToken_ = 0;
}

void UIManager::OnGUI() {
  if (!b_IsShowID) return;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  engine::GUI::Label(engine::Rect(0.0f, static_cast<float>(h / 2), static_cast<float>(w), 100.0f),
                     BRISEL::BZNative::Instance().GetDeviceUID(), style);
}

UIWindowBase* UIManager::OpenWindowOfType(EUIName name, const engine::TypeInfo& type) {
  const std::string text = ToString(name);
  engine::SceneObject* obj = engine::InstantiateTemplate("UI/" + text, m_RootWindow.get());
  if (!obj) return nullptr;
  auto* win = obj->GetComponent<UIWindowBase>();
  // A template whose window is of another class is never listed or shown.
  if (!win || !win->GetType().IsA(type)) {
    engine::Log::Error("Window template UI/" + text + " holds " + (win ? win->GetType().Name() : "no window") +
                       ", not a " + type.Name());
    obj->SetActive(false);
    engine::Destroy(obj);
    return nullptr;
  }
  // FindOpenWindow, CheckTopWindow and CloseAllWindow identify a window by this object name, so it
  // must stay equal to the EUIName text.
  obj->SetName(text);
  obj->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  obj->transform().SetAsLastSibling();
  // Listed before OpenWindow runs its openEvent, so the event can already find the new window by
  // name.
  List_Window.emplace_back(win);
  return win;
}

// With several windows of one name the earliest opened wins. Entries whose window is gone are
// skipped.
UIWindowBase* UIManager::FindOpenWindow(EUIName name) const {
  const std::string text = ToString(name);
  for (auto& ref : List_Window)
    if (UIWindowBase* w = ref.get(); w && w->gameObject().name() == text) return w;
  return nullptr;
}

void UIManager::CloseAllWindow() {
  // Works on a copy because closing and RemoveWindow change List_Window, which would invalidate an
  // iterator over it.
  const std::vector<engine::Ref<UIWindowBase>> copy = List_Window;
  for (auto& ref : copy) {
    UIWindowBase* w = ref.get();
    if (!w) {
      // Passing null erases one dead entry. The loop gets here once per dead entry in the copy, so
      // they are cleared one by one.
      RemoveWindow(nullptr);
      continue;
    }
    // The consent tip and windows that close only themselves stay open and stay listed.
    if (w->gameObject().name() == "GDPRTips" || w->IsOnlySelfClose()) continue;
    w->Close();
    // Reads the reference again after Close: if the window is already gone, this yields null and a
    // dead entry is erased instead of a dangling pointer being compared.
    RemoveWindow(ref.get());
  }
}

// Erases the first match and returns at once, since the iterator is invalid after the erase. A
// window that is not listed changes nothing.
void UIManager::RemoveWindow(UIWindowBase* win) {
  for (auto it = List_Window.begin(); it != List_Window.end(); ++it) {
    if (it->get() == win) {
      List_Window.erase(it);
      return;
    }
  }
}

// Takes the highest depth of all live windows, or the depth of the last opened window whose depth
// is not static. With depths 10, 50 (static) and 20 in opening order, true gives 50 and false
// gives 20. Either way the result is 0 when no window qualifies.
int UIManager::GetCurrentWindowDepth(bool includeStaticDepth) const {
  if (List_Window.empty()) return 0;
  if (includeStaticDepth) {
    int depth = 0;
    for (auto& ref : List_Window)
      if (UIWindowBase* w = ref.get()) depth = std::max(depth, w->Depth());
    return depth;
  }
  for (auto it = List_Window.rbegin(); it != List_Window.rend(); ++it)
    if (UIWindowBase* w = it->get(); w && !w->IsStaticDepth()) return w->Depth();
  return 0;
}

// Looks at the last entry alone; an object name that is no EUIName text gives false.
bool UIManager::CheckTopWindow(EUIName win) const {
  if (List_Window.empty()) return false;
  UIWindowBase* top = List_Window.back().get();
  if (!top) return false;
  auto parsed = ParseEUIName(top->gameObject().name());
  return parsed && *parsed == win;
}

void UIManager::ActiveAllWindow(bool active) {
  for (auto& ref : List_Window)
    if (UIWindowBase* w = ref.get()) w->Active(active);
}

void UIManager::LogWinCount() const {
  engine::Log::Info("---> Log Win Count: " + std::to_string(List_Window.size()));
}

void UIManager::ApplySafeArea(const engine::Rect& r) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (m_RootWindow && w > 0 && h > 0) {
    // Anchors are fractions of the screen, so the pixel rectangle is divided by its size: on 1080
    // x 1920, y = 60 with height 1800 gives 0.03125 and 0.96875. The test above keeps a zero size
    // from being a divisor.
    m_RootWindow->SetAnchors(engine::Vector2(r.x / w, r.y / h),
                             engine::Vector2((r.x + r.width) / w, (r.y + r.height) / h));
  }
  auto num = [](float v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals; this trims the zeros and the next line a bare point, so
    // 12.500000 becomes "12.5" and 60.000000 becomes "60".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  engine::Log::Info("===New safe area applied to " + gameObject().name() + ": x=" + num(r.x) + ", y=" + num(r.y) +
                    ", w=" + num(r.width) + ", h=" + num(r.height) + " on full extents w=" + num(w) + ", h=" + num(h));
}

void UIManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
  engine::Scenes::UnloadUnusedAssets();
  Common::PlayBackground("Common:BG");
  engine::Scene* active = engine::Scenes::GetActiveScene();
  const std::string name = active ? active->name() : std::string();
  auto runStored = [this] {
    if (!OnGameSceneLoaded) return;
    // Moved out and cleared before the call, so a callback that stores a new one through
    // ReturnMainMenu does not have it wiped on return.
    auto callback = std::move(OnGameSceneLoaded);
    OnGameSceneLoaded = nullptr;
    callback();
  };
  if (name == "ApplicationScene") {
    CloseAllWindow();
    OpenWindow<UILaunchLoading>(EUIName::LaunchLoading);
  } else if (name == "HouseScene") {
    // The house scene keeps its open windows. ApplicationScene and GameScene leave a stored
    // callback waiting for a later load, while other scenes close the windows first, so that
    // whatever the callback opens survives.
    runStored();
  } else if (name == "GameScene") {
    CloseAllWindow();
  } else {
    CloseAllWindow();
    runStored();
  }
  engine::Log::Info("========UI OnScene Loaded");
}

void UIManager::ReturnMainMenu(std::function<void()> onGameSceneLoaded) {
  // Stored before the preloading window opens so that it is in place for the scene load. There is
  // one slot: a second call replaces a callback still waiting.
  OnGameSceneLoaded = std::move(onGameSceneLoaded);
  OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) { w->OpenLevel(nullptr); });
}

void UIManager::CreatFloatingTips(const std::string& txt) {
  OpenWindow<UIFloatingTips>(EUIName::FloatingTips, [txt](UIFloatingTips* w) { w->Open(txt); });
}

void UIManager::CreatMoneyAdd(int num) {
  engine::SceneObject* obj = engine::InstantiateTemplate("UI/Unit/MoneyAdd", m_RootWindow.get());
  if (!obj) return;
  if (auto* text = obj->GetComponentInChildren<engine::Text>()) text->SetText("+" + std::to_string(num));
  // The label removes itself after 1.5 seconds and is never put in List_Window, so CloseAllWindow
  // does not touch it.
  engine::Destroy(obj, 1.5f);
}

PlayerInfoItem* UIManager::CreatPlayerInfoItem(engine::Transform* parent) {
  engine::SceneObject* obj = engine::InstantiateTemplate("UI/Unit/PlayerInfo", parent);
  return obj ? obj->GetComponent<PlayerInfoItem>() : nullptr;
}

void UIManager::CreatVideoTicketAnimation() {
  if (engine::Prefs::GetInt("ShowVideoTicketAniamtion", 0) == 1) return;
  // The flag is saved before the animation is created, so later calls return early, even after a
  // restart.
  engine::Prefs::SetInt("ShowVideoTicketAniamtion", 1);
  engine::Prefs::Save();
  engine::SceneObject* obj = engine::InstantiateTemplate("UI/Unit/VideoTicketAnimation", m_RootWindow.get());
  if (obj) obj->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void UIManager::GameShare() {
  const std::string path = engine::Resources::persistentDataPath() + "/_ShareIcon.png";
  std::error_code ec;
  // An existing file is left as it is, so a changed ShareIcon texture does not replace one written
  // earlier. The error_code overload reports a failed check without throwing.
  if (std::filesystem::exists(path, ec)) return;
  auto* texture = engine::Resources::Load<engine::Texture2D>("ShareIcon");
  if (!texture) {
    engine::Log::Error("Texture ShareIcon not found");
    return;
  }
  const std::vector<std::uint8_t> png = texture->EncodeToPNG();
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Reached with a failed stream both when the file could not be opened and when the write failed.
  if (!out) engine::Log::Error("Cannot write " + path);
  engine::Resources::UnloadAsset(texture);
}

void UIManager::LoginEventTrack() {
  // Stops a wait that is still pending, so several calls before analytics is ready lead to one
  // login event.
  if (Co_WaitSendLoing) StopRoutine(Co_WaitSendLoing);
  Co_WaitSendLoing = StartRoutine(WaitSendLogin());
}

engine::Routine UIManager::WaitSendLogin() {
  engine::Log::Info("===Wait ArvoAnalyticsHelper Init");
  co_await engine::Until([] { return ArvoAnalyticsHelper::IsInitEnabled(); });
  engine::Log::Info("===Finish ArvoAnalyticsHelper Init Track Login");
  AFEventSetting::TrackLogin();
}

void UIManager::ShowCrossAds(AdsManager::ECrossType) {}
void UIManager::CancleCrossAds() {}

engine::Routine UIManager::GDPRWaitOpen(std::function<void()> onCloseGDPR) {
  co_await engine::Until([] { return ApplicationScene::GetGDPRFinish(); });
  // Users outside the EU count as settled without verifying. The form is still opened when either
  // consent is off, and for an EU user who has not verified even when both are on.
  const bool settled = !GameData::GetGDPR_EUUser() || GameData::GetGDPR_Verify();
  if (settled && GameData::GetGDPR_Analytics() && GameData::GetGDPR_ADS()) {
    if (onCloseGDPR) onCloseGDPR();
  } else {
    OpenGDPRWin(0, std::move(onCloseGDPR));
  }
}

void UIManager::OpenGDPRWin(int page, std::function<void()> onClose) {
  CloseWindow<UIGDPRTips>(EUIName::GDPRTips);
  OpenWindow<UIGDPR>(EUIName::GDPR, [this, page, onClose = std::move(onClose)](UIGDPR* w) {
    engine::Ref<UIManager> self(this);
    // Set before Open so the handler is there however early the form closes. The caller's callback
    // runs first, then the tip check; the Ref lets that check be skipped if the manager is gone by
    // then.
    w->OnCloseOpen = [self, onClose] {
      if (onClose) onClose();
      if (UIManager* m = self.get()) m->GDPRTipsCheckShow();
    };
    w->Open(page);
  });
}

// The tip is for EU users with at least one of the two consents off, and a second one is not
// stacked on the first. False also covers the case where the tip is already open.
bool UIManager::GDPRTipsCheckShow() {
  if (FindOpenWindow(EUIName::GDPRTips)) return false;
  if (!GameData::GetGDPR_EUUser()) return false;
  if (GameData::GetGDPR_Analytics() && GameData::GetGDPR_ADS()) return false;
  OpenWindow<UIGDPRTips>(EUIName::GDPRTips);
  return true;
}

void UIManager::ButtonEvent_WarningGDPR(int page) {
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
  OpenGDPRWin(page, nullptr);
}
