#pragma once
// Spins its object by `speed` degrees a second about its own x, y and z axes.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class AutoRotate : public engine::Behaviour {
  NZ_COMPONENT(AutoRotate, engine::Behaviour)

 public:
  engine::Vector3 speed;

  void Update() override;
};
