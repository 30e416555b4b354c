#pragma once
// A two-state switch whose poses are the first frames of its two transition clips.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

class ButtonOnOff : public engine::Behaviour {
  NZ_COMPONENT(ButtonOnOff, engine::Behaviour)

 public:
  static constexpr const char* KEY_ON = "UIButton_OnOff_On";    // off to on
  static constexpr const char* KEY_OFF = "UIButton_OnOff_Off";  // on to off

  engine::Ref<engine::Animation> m_Animation;
  bool IsOn = false;
  // Told the new state after a click.
  std::function<void(bool)> OnChangeState;

  // Shows the state without animation.
  void SetDefaultState(bool on);
  void ButtonEvent_Click();
  void Reset();
};
