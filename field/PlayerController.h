#pragma once
// The player, for now the bag the windows show: its content and its limit. Movement, suction and
// selling join with the play field.
#include <climits>

#include "engine/core/Component.h"

class PlayerController : public engine::Behaviour {
  NZ_COMPONENT(PlayerController, engine::Behaviour)

 public:
  static PlayerController* Instance();

  // The weights of the pieces collected and not yet sold.
  float TotalSuckMass = 0;
  // The bag booster is permanent, so the bag has no limit.
  int MaxBagSize() const { return INT_MAX; }

  // Changes the bag content, never below 0.
  void AddSuckMass(float mass);

  void Awake() override;
};
