#pragma once
// On a tall notched screen, stretches a bar 107 units up into the room the interface otherwise
// leaves free for the notch.
#include "engine/core/Component.h"

class IgnoreXAdaptive : public engine::Behaviour {
  NZ_COMPONENT(IgnoreXAdaptive, engine::Behaviour)

 public:
  void Start() override;
};
