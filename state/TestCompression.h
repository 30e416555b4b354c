#pragma once
// A leftover test component with empty start and frame steps.
#include "engine/core/Component.h"

class TestCompression : public engine::Behaviour {
  NZ_COMPONENT(TestCompression, engine::Behaviour)

 public:
  void Start() override {}
  void Update() override {}
};
