#pragma once
// Clips the particles of an effect inside a scrolling list to the list's viewport: the materials
// of its particle renderers get the mask's world rectangle, again whenever the list scrolls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

namespace engine {
class Material;
class RectMask2D;
class ScrollRect;
}  // namespace engine

class ParticleMask : public engine::Behaviour {
  NZ_COMPONENT(ParticleMask, engine::Behaviour)

 public:
  engine::Ref<engine::RectMask2D> mask;
  std::vector<engine::Ref<engine::Material>> renderers;

  // Lower-left x, y and upper-right x, y of the mask in world space; zero without a mask.
  engine::Vector4 ClipRect() const;
  void UpdateClip();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::ScrollRect> scroll_;
  engine::Subscription scrollMoved_;
};
