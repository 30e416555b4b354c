#pragma once
// The base of every window: it takes its sorting depth from the window manager when it is created
// and unlists itself when it closes. The opener hears of the close through OnCloseOpen, run right
// after the window's object is destroyed.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class UIWindowBase : public engine::Behaviour {
  NZ_COMPONENT(UIWindowBase, engine::Behaviour)

 public:
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  bool m_IsStaticDepth = false;
  std::string m_CloseClipName;
  bool m_IsOnlySelfClose = false;
  bool m_IsIncludeStaticDepth = false;
  bool m_IsAlpha0AtStart = false;
  std::function<void()> OnCloseOpen;

  int Depth() const;
  bool IsStaticDepth() const { return m_IsStaticDepth; }
  bool IsOnlySelfClose() const { return m_IsOnlySelfClose; }

  void Awake() override;
  // Unlists the window and destroys it.
  virtual void Close();
  void DestroyWindow();
};
