#pragma once
// Shows its object only in the edition it names.
#include "engine/core/Component.h"
#include "state/GameSetting.h"

class PlatformHide : public engine::Behaviour {
  NZ_COMPONENT(PlatformHide, engine::Behaviour)

 public:
  GameSetting::PlatformVersion IgnorePlatform = GameSetting::PlatformVersion::International;

  void Awake() override;
};
