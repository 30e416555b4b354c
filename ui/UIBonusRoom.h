#pragma once
// The bonus-room window: it offers the room behind the video door for a rewarded video and runs
// the door's opening action once the video has been watched. Declining leaves the door shut.
#include <functional>

#include "ui/UIWindowBase.h"

class UIBonusRoom : public UIWindowBase {
  NZ_COMPONENT(UIBonusRoom, UIWindowBase)

 public:
  // Its pop code in the "itemPopup" events.
  static constexpr int kPopType = 10;

  std::function<void()> OnOpenEvent;

  // Called by the door in its open callback, before the window's first frame.
  void Open(std::function<void()> onOpen);
  void ButtonEvent_Open();
  void ButtonEvent_Close();
};
