#pragma once
// The shop, for now an empty window that closes; its offers join with the shop window.
#include "ui/UIWindowBase.h"

class UIShop : public UIWindowBase {
  NZ_COMPONENT(UIShop, UIWindowBase)

 public:
  void Close() override;
};
