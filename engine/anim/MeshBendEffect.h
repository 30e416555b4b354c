#pragma once
// A bending effect that mesh benders apply while it is added to them (a vacuum squashing the
// pieces it sucks). Bookkeeping only: the squash itself is drawn by the window renderer.
#include "engine/core/Component.h"

namespace engine {

class MeshBendEffect : public Behaviour {
  NZ_COMPONENT(MeshBendEffect, Behaviour)

 public:
  float strength = 1.0f;
};

}  // namespace engine
