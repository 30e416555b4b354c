#pragma once
// A marker component for interface debugging; it does nothing.
#include "engine/core/Component.h"

class DebugUILine : public engine::Behaviour {
  NZ_COMPONENT(DebugUILine, engine::Behaviour)
};
