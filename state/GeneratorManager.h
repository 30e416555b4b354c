#pragma once
// The manager of the coin generators, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class GeneratorManager : public engine::Behaviour {
  NZ_COMPONENT(GeneratorManager, engine::Behaviour)

 public:
  static GeneratorManager* Instance();
  void Awake() override;
};
