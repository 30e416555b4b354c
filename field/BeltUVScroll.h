#pragma once
// A conveyor belt: the main texture of the object's own material runs along its v axis.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class BeltUVScroll : public engine::Behaviour {
  NZ_COMPONENT(BeltUVScroll, engine::Behaviour)

 public:
  float speed = 1.0f;
  engine::Ref<engine::Material> material;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Vector2 offset{0.0f, 0.0f};

  void Start() override;
  void Update() override;
};
