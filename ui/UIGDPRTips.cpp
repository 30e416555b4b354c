/*
 * Closes the reminder on a click, then asks the manager for the consent dialog at page 2.
 */
#include "ui/UIGDPRTips.h"

#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIGDPRTips) { t.Method("ButtonEvent_Click", &UIGDPRTips::ButtonEvent_Click); }

void UIGDPRTips::ButtonEvent_Click() {
  if (IsClosing()) return;
  Close();
  if (UIManager* m = UIManager::Instance()) m->OpenGDPRWin(2, nullptr);
}

void UIGDPRTips::Close() { UIWindowBase::Close(); }
