#pragma once
// Draws the object's mesh with its materials (drawn by the window renderer; data only here).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  NZ_COMPONENT(MeshRenderer, Renderer)

 public:
  void Awake() override;
};

}  // namespace engine
