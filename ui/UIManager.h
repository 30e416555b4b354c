#pragma once
// The window manager on the root template "UI/UIRoot": the one instance, kept across scene loads.
// Windows open only through it, by name: the template "UI/" + the name's text is instantiated under
// the window root, named with that text and listed until it closes. It also makes the money labels.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "ui/EUIName.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Camera;
}

class UIManager : public engine::Behaviour {
  NZ_COMPONENT(UIManager, engine::Behaviour)

 public:
  static UIManager* Instance();
  void Awake() override;

  // The interface camera; none turns screen points into interface points as they are.
  engine::Ref<engine::Camera> m_Camera;
  // Parent of the windows and money labels; the manager's own object when not set.
  engine::Ref<engine::Transform> m_RootWindow;
  std::vector<engine::Ref<UIWindowBase>> List_Window;

  template <class T>
  T* OpenWindow(EUIName name, std::function<void(T*)> openEvent = nullptr);
  template <class T>
  T* GetOpenWindow(EUIName name);
  void CloseWindow(EUIName name);
  void RemoveWindow(UIWindowBase* win);
  int GetCurrentWindowDepth(bool includeStaticDepth) const;

  // A floating tip with the text.
  void CreatFloatingTips(const std::string& txt);
  // The label "+num" under the window root for 1.5 s.
  void CreatMoneyAdd(int num);

 private:
  engine::Transform* RootWindow() { return m_RootWindow ? m_RootWindow.get() : &transform(); }
};

template <class T>
T* UIManager::OpenWindow(EUIName name, std::function<void(T*)> openEvent) {
  const std::string text = ToString(name);
  engine::SceneObject* source = engine::Resources::LoadTemplate("UI/" + text);
  if (!source) {
    engine::Log::Error("UIManager.OpenWindow: no window template UI/" + text);
    return nullptr;
  }
  engine::SceneObject* obj = engine::Instantiate(*source, RootWindow());
  obj->SetName(text);
  obj->transform().SetLocalPosition(engine::Vector3::zero);
  obj->transform().SetAsLastSibling();
  UIWindowBase* win = obj->GetComponent<UIWindowBase>();
  if (!win) {
    engine::Log::Error("UIManager.OpenWindow: UI/" + text + " carries no window");
    return nullptr;
  }
  List_Window.push_back(win);
  T* typed = dynamic_cast<T*>(win);
  if (!typed) {
    engine::Log::Error("UIManager.OpenWindow: UI/" + text + " is not of the requested window class");
    return nullptr;
  }
  if (openEvent) openEvent(typed);
  return typed;
}

template <class T>
T* UIManager::GetOpenWindow(EUIName name) {
  const std::string text = ToString(name);
  for (auto& w : List_Window) {
    UIWindowBase* win = w.get();
    if (win && win->gameObject().name() == text) return dynamic_cast<T*>(win);
  }
  return nullptr;
}
