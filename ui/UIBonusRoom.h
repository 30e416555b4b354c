#pragma once
// The bonus-room window: it offers the room behind the video door for a rewarded video and runs
// the opener's action when the video has been watched. For now it keeps that action.
#include <functional>

#include "ui/UIWindowBase.h"

class UIBonusRoom : public UIWindowBase {
  NZ_COMPONENT(UIBonusRoom, UIWindowBase)

 public:
  std::function<void()> onVideoSuccess;
  void Open(std::function<void()> onSuccess) { onVideoSuccess = std::move(onSuccess); }
};
