#pragma once
// The manager of the owned vehicles and the vehicle in use, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class VehicleManager : public engine::Behaviour {
  NZ_COMPONENT(VehicleManager, engine::Behaviour)

 public:
  static VehicleManager* Instance();
  void Awake() override;
};
