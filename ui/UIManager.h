#pragma once
// The window manager on the root template "UI/UIRoot": one instance kept across scene loads. Every
// window is opened, found, stacked and closed here by its EUIName, whose text is the template path
// under "UI/" and the open window's object name. It also offers the floating tip, the money label,
// the one-time video-ticket animation, the currency bar factory, the share icon file, the deferred
// login event, the per-scene window resets, the consent flow and a hidden device-id label.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GUIStyle.h"
#include "services/AdsManager.h"
#include "services/Common.h"
#include "ui/EUIName.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Scene;
class Transform;
enum class LoadSceneMode;
}  // namespace engine

class PlayerInfoItem;

class UIManager : public engine::Behaviour {
  NZ_COMPONENT(UIManager, engine::Behaviour)

 public:
  static constexpr int IPHONEX_OFFSET = -107;
  static constexpr const char* kStorePage = Common::kStorePage;

  static UIManager* Instance();

  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::RectTransform> m_CanvasRect;
  engine::Ref<engine::RectTransform> m_RootWindow;
  engine::Ref<engine::RectTransform> m_RootOther;
  engine::Ref<engine::RectTransform> m_CrossPromoView;
  engine::Ref<engine::RectTransform> m_CrossPromoView_Pellin;
  engine::Ref<engine::SceneObject> Root_FPS;
  engine::Ref<engine::SceneObject> Root_XHead;
  // The open windows in opening order, the last opened last.
  std::vector<engine::Ref<UIWindowBase>> List_Window;
  engine::Ref<engine::Component> m_EventTrigger;
  int m_ScreenWidth = 0;
  int m_ScreenHeigh = 0;
  bool b_IsShowID = false;
  engine::GUIStyle style;
  // Run once after the next suitable scene load, then cleared.
  std::function<void()> OnGameSceneLoaded;
  engine::RoutineHandle Co_WaitSendLoing;

  bool IsPad() const { return isPad_; }

  // Opens a new window of class T from "UI/" + name. None (logged) when the template is missing or
  // its window is not a T; then nothing is listed and openEvent does not run.
  template <class T>
  T* OpenWindow(EUIName name, std::function<void(T*)> openEvent = nullptr);
  // The first listed window of that name; none when there is none or it is not a T (logged).
  template <class T>
  T* GetOpenWindow(EUIName name);
  // Sends "Close" to the window GetOpenWindow finds.
  template <class T>
  void CloseWindow(EUIName name);

  UIWindowBase* OpenWindowOfType(EUIName name, const engine::TypeInfo& type);
  UIWindowBase* FindOpenWindow(EUIName name) const;
  void CloseAllWindow();
  void RemoveWindow(UIWindowBase* win);
  int GetCurrentWindowDepth(bool includeStaticDepth) const;
  bool CheckTopWindow(EUIName win) const;
  void ActiveAllWindow(bool active);
  void LogWinCount() const;
  void ApplySafeArea(const engine::Rect& rect);

  void ReturnMainMenu(std::function<void()> onGameSceneLoaded);
  void CreatFloatingTips(const std::string& txt);
  void CreatMoneyAdd(int num);
  static PlayerInfoItem* CreatPlayerInfoItem(engine::Transform* parent);
  void CreatVideoTicketAnimation();
  static void GameShare();
  void LoginEventTrack();
  static void ShowCrossAds(AdsManager::ECrossType type);
  static void CancleCrossAds();

  // Consent.
  engine::Routine GDPRWaitOpen(std::function<void()> onCloseGDPR);
  void OpenGDPRWin(int page, std::function<void()> onClose);
  bool GDPRTipsCheckShow();
  void ButtonEvent_WarningGDPR(int page);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void OnGUI();
  engine::Routine WaitSendLogin();

  bool isPad_ = false;
  engine::Subscription sceneLoaded_;
  engine::EventToken guiToken_ = 0;
};

template <class T>
T* UIManager::OpenWindow(EUIName name, std::function<void(T*)> openEvent) {
  UIWindowBase* win = OpenWindowOfType(name, T::StaticType());
  T* t = dynamic_cast<T*>(win);
  if (t && openEvent) openEvent(t);
  return t;
}

template <class T>
T* UIManager::GetOpenWindow(EUIName name) {
  UIWindowBase* win = FindOpenWindow(name);
  if (!win) return nullptr;
  T* t = dynamic_cast<T*>(win);
  if (!t) engine::Log::Error("Window " + ToString(name) + " is a " + win->GetType().Name() + ", not a " + T::StaticType().Name());
  return t;
}

template <class T>
void UIManager::CloseWindow(EUIName name) {
  if (T* t = GetOpenWindow<T>(name)) t->gameObject().SendMessage("Close");
}
