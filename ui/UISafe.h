#pragma once
// The safe's dial window: each cell holds a distinct random digit; the player taps to stop the
// safe's spinning cursor, and the digit under it must match the current cell. After the last
// cell the safe opens, pays and then closes this window.
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
}
class SafeNumItem;
class SafeUnit;

class UISafe : public UIWindowBase {
  NZ_COMPONENT(UISafe, UIWindowBase)

 public:
  std::vector<engine::Ref<SafeNumItem>> NumItems;
  engine::Ref<engine::Button> Btn_Click;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<SafeUnit> targetUnit;
  int numberIndex = 0;
  bool b_CanClick = true;

  // Binds the safe and deals the digits; called in the open callback, before the first frame.
  void Open(SafeUnit* unit);
  void StartRoate();
  void CheckNumber(int num);
  void ButtonEvent_Click();
  void ButtonEvent_Close();
  void Close() override;

  void Start() override;
};
