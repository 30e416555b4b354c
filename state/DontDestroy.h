#pragma once
// Keeps its object across scene loads.
#include "engine/core/Component.h"

class DontDestroy : public engine::Behaviour {
  NZ_COMPONENT(DontDestroy, engine::Behaviour)

 public:
  void Awake() override;
};
