#pragma once
// The debug tools window, for now an empty window that closes; its tools join later.
#include "ui/UIWindowBase.h"

class UITest : public UIWindowBase {
  NZ_COMPONENT(UITest, UIWindowBase)

 public:
  void Close() override;
};
