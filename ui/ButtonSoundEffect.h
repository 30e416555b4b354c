#pragma once
// The click sound of a button, or of a toggle being switched on, while sound is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ButtonSoundEffect : public engine::Behaviour {
  NZ_COMPONENT(ButtonSoundEffect, engine::Behaviour)

 public:
  enum class UiType : int { Button = 0, Toggle = 1 };
  enum class ButtonType : int { Nomal = 0 };

  UiType uiType = UiType::Button;
  ButtonType MusicType = ButtonType::Nomal;

  void Start() override;
  void Play();
};
