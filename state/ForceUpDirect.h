#pragma once
// Keeps its object upright: each frame its up direction is turned to the world's up.
#include "engine/core/Component.h"

class ForceUpDirect : public engine::Behaviour {
  NZ_COMPONENT(ForceUpDirect, engine::Behaviour)

 public:
  void Update() override;
};
