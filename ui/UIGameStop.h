#pragma once
// The pause window: the game's time stands still from its first frame until it closes.
#include "ui/UIWindowBase.h"

class UIGameStop : public UIWindowBase {
  NZ_COMPONENT(UIGameStop, UIWindowBase)

 public:
  void Start() override;
  void Close() override;
};
