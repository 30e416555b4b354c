#pragma once
// Draws a skeletal animation inside a window just above that window.
#include "engine/core/Component.h"

class SkeletonUIAutoOrder : public engine::Behaviour {
  NZ_COMPONENT(SkeletonUIAutoOrder, engine::Behaviour)

 public:
  int offsetOrder = 1;

  void Start() override;
};
