#pragma once
// The contact window: a text and a close button.
#include "ui/UIWindowBase.h"

class UIContactUs : public UIWindowBase {
  NZ_COMPONENT(UIContactUs, UIWindowBase)

 public:
  void ButtonEvent_Close();
  void Close() override;
};
