/*
 * Shows one message in two ways: a box with a button that stays until closed, or a floating text
 * that fades and closes itself. Both share one template, and the floating form hides the mask and
 * button.
 */
#include "ui/UIMessageBox.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LocalizationSetting.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIMessageBox) {
  t.Field("Im_mask", &UIMessageBox::Im_mask)
      .Field("Btn_Sure", &UIMessageBox::Btn_Sure)
      .Field("Text_Info", &UIMessageBox::Text_Info)
      .Field("Text_Btn", &UIMessageBox::Text_Btn)
      .Method("ButtonEvent_OK", &UIMessageBox::ButtonEvent_OK);
}

void UIMessageBox::Open(const std::string& infoTxt, std::optional<std::string> btnTxt) {
  std::string button;
  // No value leaves the button label blank, an empty string selects the translated default, and
  // other text is used as given.
  if (btnTxt) button = btnTxt->empty() ? LocalizationSetting::GetString("1016") : *btnTxt;
  if (Text_Info) Text_Info->SetText(infoTxt);
  if (Text_Btn) Text_Btn->SetText(button);
}

void UIMessageBox::OpenFloat(const std::string& infoTxt) {
  if (Text_Info) {
    Text_Info->SetText(infoTxt);
    if (auto* rt = Text_Info->rectTransform()) rt->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
  }
  if (Im_mask) Im_mask->gameObject().SetActive(false);
  if (Btn_Sure) Btn_Sure->gameObject().SetActive(false);
  // Restarts the countdown, so a new message on a reused box is not cut short by the previous
  // one's timer.
  if (Co_FloatClose) StopRoutine(Co_FloatClose);
  Co_FloatClose = StartRoutine(FloatClose());
}

engine::Routine UIMessageBox::FloatClose() {
  co_await engine::Seconds(1.0f);
  float r = 0.5f;
  while (r > 0.0f) {
    // Alpha is twice the seconds left: 1 at 0.5, 0.5 at 0.25. With the one-second hold, the box
    // closes after about 1.5 seconds.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(2.0f * r);
    r -= engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  Close();
}

void UIMessageBox::CreatFloat(const std::string& infoTxt) {
  UIManager* m = UIManager::Instance();
  if (!m) return;
  // Reuses an open box, so quick repeated messages replace each other instead of piling up.
  if (auto* box = m->GetOpenWindow<UIMessageBox>(EUIName::MessageBox)) {
    box->OpenFloat(infoTxt);
    return;
  }
  m->OpenWindow<UIMessageBox>(EUIName::MessageBox, [infoTxt](UIMessageBox* w) { w->OpenFloat(infoTxt); });
}

void UIMessageBox::ButtonEvent_OK() { Close(); }

void UIMessageBox::Close() { UIWindowBase::Close(); }
