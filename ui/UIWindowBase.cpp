/*
 * Places a new window above the listed ones and takes it down once. Closing sets the flag, cuts
 * input, leaves the manager's list and then plays the clip, with DestroyWindow invoked after its
 * length, or destroys at once when no clip can play. DestroyWindow has a flag of its own, so the
 * callbacks gathered in OnCloseOpen run a single time.
 */
#include "ui/UIWindowBase.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIWindowBase) {
  t.Field("m_Canvas", &UIWindowBase::m_Canvas)
      .Field("m_CanvasGroup", &UIWindowBase::m_CanvasGroup)
      .Field("m_IsStaticDepth", &UIWindowBase::m_IsStaticDepth)
      .Field("m_CloseClipName", &UIWindowBase::m_CloseClipName)
      .Field("m_IsOnlySelfClose", &UIWindowBase::m_IsOnlySelfClose)
      .Field("m_IsIncludeStaticDepth", &UIWindowBase::m_IsIncludeStaticDepth)
      .Field("m_IsAlpha0AtStart", &UIWindowBase::m_IsAlpha0AtStart)
      .Method("Close", &UIWindowBase::Close)
      .Method("DestroyWindow", &UIWindowBase::DestroyWindow)
      .Method("BindingInit", &UIWindowBase::BindingInit);
}

void UIWindowBase::Awake() {
  // The group is looked up only together with the canvas; a template that sets the canvas must set
  // the group too if it wants one.
  if (!m_Canvas) BindingInit();
  engine::Canvas* canvas = m_Canvas.get();
  if (canvas) canvas->SetOverrideSorting(true);
  UIManager* manager = UIManager::Instance();
  const int d = manager ? manager->GetCurrentWindowDepth(m_IsIncludeStaticDepth) : 0;
  // A reported depth of 60 gives 70; zero, or no manager, gives 50.
  if (canvas && !m_IsStaticDepth) canvas->SetSortingOrder(d > 0 ? d + 10 : 50);
  if (m_IsAlpha0AtStart && m_CanvasGroup) m_CanvasGroup->SetAlpha(0.0f);
}

void UIWindowBase::Close() {
  if (b_IsClosing) return;
  b_IsClosing = true;
  // A window on its way out must not take the clicks meant for the windows below it.
  if (m_CanvasGroup) {
    m_CanvasGroup->SetInteractable(false);
    m_CanvasGroup->SetBlocksRaycasts(false);
  }
  if (UIManager* manager = UIManager::Instance()) manager->RemoveWindow(this);
  if (!PlayCloseClip()) DestroyWindow();
}

int UIWindowBase::Depth() const { return m_Canvas ? m_Canvas->sortingOrder() : 0; }

void UIWindowBase::Active(bool active) {
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(active ? 1.0f : 0.0f);
}

bool UIWindowBase::PlayCloseClip() {
  auto* animation = GetComponent<engine::Animation>();
  if (!animation || m_CloseClipName.empty()) return false;
  engine::AnimationClip* clip = animation->GetClip(m_CloseClipName);
  if (!clip) return false;
  animation->Play(m_CloseClipName);
  Invoke("DestroyWindow", clip->length);
  return true;
}

void UIWindowBase::DestroyWindow() {
  if (b_IsDestroyed) return;
  b_IsDestroyed = true;
  engine::Destroy(&gameObject());
  if (OnCloseOpen) {
    // The local copy stays valid even if the callback replaces or clears OnCloseOpen while it
    // runs.
    auto callback = OnCloseOpen;
    callback();
  }
}

void UIWindowBase::BindingInit() {
  m_Canvas = GetComponent<engine::Canvas>();
  m_CanvasGroup = GetComponent<engine::CanvasGroup>();
}

void UIWindowBase::AddCloseCallback(std::function<void()> callback) {
  if (!callback) return;
  if (!OnCloseOpen) {
    OnCloseOpen = std::move(callback);
    return;
  }
  // The old callable moves into the new one, so adding a, b and c nests them as (a, b), c and they
  // run in that order.
  OnCloseOpen = [first = std::move(OnCloseOpen), second = std::move(callback)] {
    first();
    second();
  };
}

// One variable drives both motions: r falls from 0.5 to 0, the position fraction is 1 - 2r and the
// scale 2r. At r = 0.25 the window is halfway there at half size. The mask is touched only before
// the first wait.
engine::Routine UIWindowBase::MoveScaleTo(engine::Vector3 point, engine::Image* mask) {
  if (mask) {
    engine::Color c = mask->color();
    c.a = 0.0f;
    mask->SetColor(c);
  }
  const engine::Vector3 start = transform().position();
  float r = 0.5f;
  while (r > 0.0f) {
    transform().SetPosition(engine::Vector3::Lerp(start, point, 1.0f - 2.0f * r));
    transform().SetLocalScale(engine::Vector3(2.0f * r, 2.0f * r, 2.0f * r));
    r -= engine::Time::fixedDeltaTime();
    co_await engine::NextFrame();
  }
  Close();
}
