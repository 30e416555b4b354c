/*
 * Runs the launch wait as one coroutine that fills the bar, waits for tracking, then hands over to
 * the manager's consent routine, whose callback loads the game scene.
 */
#include "ui/UILaunchLoading.h"

#include "engine/core/Mathf.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "services/QuillfenHelper.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UILaunchLoading) {
  t.Field("Im_Logo", &UILaunchLoading::Im_Logo)
      .Field("m_Slider", &UILaunchLoading::m_Slider)
      .Method("DoCloseEvent", &UILaunchLoading::DoCloseEvent);
}

void UILaunchLoading::Start() { StartRoutine(Run()); }

engine::Routine UILaunchLoading::Run() {
  if (m_Slider) m_Slider->SetValue(0.0f);
  float elapsed = 0.0f;
  for (;;) {
    elapsed += engine::Time::deltaTime();
    if (m_Slider) m_Slider->SetValue(engine::Mathf::Lerp(0.0f, 1.0f, elapsed / TOTAL_TIME));
    // Both must hold: a full bar keeps waiting, frame by frame, until tracking is initialised.
    if (elapsed >= TOTAL_TIME && QuillfenHelper::IsInited()) break;
    co_await engine::NextFrame();
  }
  UIManager* manager = UIManager::Instance();
  if (!manager) co_return;
  engine::Ref<UILaunchLoading> self(this);
  // Started on the manager, so it does not depend on this window; if the window is gone, the
  // callback loads the scene itself.
  engine::RoutineHandle wait = manager->StartRoutine(manager->GDPRWaitOpen([self] {
    if (UILaunchLoading* w = self.get()) w->DoCloseEvent();
    else engine::Scenes::LoadScene("GameScene");
  }));
  co_await wait;
  if (UIManager* m = UIManager::Instance()) m->LoginEventTrack();
}

void UILaunchLoading::DoCloseEvent() { engine::Scenes::LoadScene("GameScene"); }

void UILaunchLoading::Close() { UIWindowBase::Close(); }
