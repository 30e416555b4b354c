#pragma once
// Lets an editor show and change the sorting layer of the object it sits on; it does nothing while
// the game runs.
#include "engine/core/Component.h"

class SortingLayerExposed : public engine::Behaviour {
  NZ_COMPONENT(SortingLayerExposed, engine::Behaviour)
};
