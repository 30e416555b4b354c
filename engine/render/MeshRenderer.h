#pragma once
// Draws the object's mesh with its materials (drawn by the window renderer; data only here).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  NZ_COMPONENT(MeshRenderer, Renderer)

 public:
  // Off for the ground slabs everything stands on: what lies under them is never seen, so their
  // shadow falls nowhere and drawing them into the shadow map is wasted.
  bool m_CastShadows = true;

  bool castShadows() const { return m_CastShadows; }
  void SetCastShadows(bool on) { m_CastShadows = on; }
  void Awake() override;
};

}  // namespace engine
