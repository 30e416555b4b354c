#pragma once
// The consent reminder: a small button that stays while a consent is declined and reopens the
// consent dialog at its switches page. The manager's close-all never closes it.
#include "ui/UIWindowBase.h"

class UIGDPRTips : public UIWindowBase {
  NZ_COMPONENT(UIGDPRTips, UIWindowBase)

 public:
  void ButtonEvent_Click();
  void Close() override;
};
