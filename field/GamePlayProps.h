#pragma once
// The booster panel inside the in-play screen, for now its place there; its buttons join with
// the pickups.
#include "engine/core/Component.h"

class GamePlayProps : public engine::Behaviour {
  NZ_COMPONENT(GamePlayProps, engine::Behaviour)
};
