#pragma once
// The base of every window: its canvas takes its sorting depth from the window manager when the
// window is created, and Close unlists it and destroys it, at once or after its close clip. A
// window that is closing ignores further closes and takes no more clicks.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace engine

class UIWindowBase : public engine::Behaviour {
  NZ_COMPONENT(UIWindowBase, engine::Behaviour)

 public:
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  // Keeps the template's sorting order and is skipped when the next window's depth is computed.
  bool m_IsStaticDepth = false;
  // Clip on the window's animation component played before it is destroyed; empty for none.
  std::string m_CloseClipName;
  // Left open by UIManager::CloseAllWindow.
  bool m_IsOnlySelfClose = false;
  // Depth computed over every listed window, fixed ones included.
  bool m_IsIncludeStaticDepth = false;
  bool m_IsAlpha0AtStart = false;
  // Runs right after the window's object is destroyed; openers set it or add to it.
  std::function<void()> OnCloseOpen;

  // The creation step: sorting depth and start alpha. Windows that extend it run it first.
  void Awake() override;
  // Unlists the window, then destroys it at once or after its close clip. Overrides end with
  // the base close and must ignore a window that is already closing.
  virtual void Close();

  int Depth() const;
  bool IsStaticDepth() const { return m_IsStaticDepth; }
  bool IsOnlySelfClose() const { return m_IsOnlySelfClose; }
  bool IsClosing() const { return b_IsClosing; }
  // Group alpha 1 or 0.
  void Active(bool active);
  // Plays the close clip and schedules DestroyWindow after its length; false when there is none.
  bool PlayCloseClip();
  void DestroyWindow();
  void BindingInit();
  // Shrinks the window into a point over 0.5 s of fixed steps, then closes it.
  engine::Routine MoveScaleTo(engine::Vector3 point, engine::Image* mask);

  // Adds a callback after whatever OnCloseOpen already holds.
  void AddCloseCallback(std::function<void()> callback);

 private:
  bool b_IsClosing = false;
  bool b_IsDestroyed = false;
};
