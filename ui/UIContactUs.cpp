/*
 * Passes the close button on to the base window's close, then gives a click sound and a vibration.
 */
#include "ui/UIContactUs.h"

#include "services/Common.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(UIContactUs) { t.Method("ButtonEvent_Close", &UIContactUs::ButtonEvent_Close); }

void UIContactUs::ButtonEvent_Close() {
  Close();
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void UIContactUs::Close() { UIWindowBase::Close(); }
