#include "ui/UIWindowBase.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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
      .Method("DestroyWindow", &UIWindowBase::DestroyWindow);
}

int UIWindowBase::Depth() const { return m_Canvas ? m_Canvas->sortingOrder() : 0; }

void UIWindowBase::Awake() {
  engine::Canvas* canvas = m_Canvas.get();
  if (!canvas) return;
  canvas->SetOverrideSorting(true);
  UIManager* manager = UIManager::Instance();
  const int d = manager ? manager->GetCurrentWindowDepth(m_IsIncludeStaticDepth) : 0;
  if (!m_IsStaticDepth) canvas->SetSortingOrder(d > 0 ? d + 10 : 50);
  if (m_IsAlpha0AtStart && m_CanvasGroup) m_CanvasGroup->SetAlpha(0.0f);
}

void UIWindowBase::Close() {
  if (UIManager* manager = UIManager::Instance()) manager->RemoveWindow(this);
  DestroyWindow();
}

void UIWindowBase::DestroyWindow() {
  engine::Destroy(&gameObject());
  if (OnCloseOpen) {
    auto callback = OnCloseOpen;
    callback();
  }
}
