#pragma once
// The main menu, for now an empty window that closes; its buttons join with the menu windows.
#include "ui/UIWindowBase.h"

class UIMainMenu : public UIWindowBase {
  NZ_COMPONENT(UIMainMenu, UIWindowBase)

 public:
  void Close() override;
};
