#pragma once
// The manager of the owned pets and the pet in use, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class PetManager : public engine::Behaviour {
  NZ_COMPONENT(PetManager, engine::Behaviour)

 public:
  static PetManager* Instance();
  void Awake() override;
};
