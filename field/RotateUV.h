#pragma once
// Turns a texture on its renderer: the material's "_Angle" (radians) grows by Speed degrees a
// second and starts again from 0 once it reaches a full turn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

class RotateUV : public engine::Behaviour {
  NZ_COMPONENT(RotateUV, engine::Behaviour)

 public:
  engine::Ref<engine::MeshRenderer> m_Renderer;
  float Speed = 10.0f;
  float m_Angle = 0.0f;

  void Start() override;
  void Update() override;
};
