#pragma once
// The settings window, for now an empty window that closes; its switches join with the menu windows.
#include "ui/UIWindowBase.h"

class UISetting : public UIWindowBase {
  NZ_COMPONENT(UISetting, UIWindowBase)

 public:
  void Close() override;
};
