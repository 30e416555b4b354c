#pragma once
// The booster panel of the in-play screen. For now the flag the doors set: whether the player is
// inside a room, where the panel offers its boosters.
#include "engine/core/Component.h"

class GamePlayProps : public engine::Behaviour {
  NZ_COMPONENT(GamePlayProps, engine::Behaviour)

 public:
  bool b_IsOpen = false;
};
