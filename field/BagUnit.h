#pragma once
// The bag model on the role's back: its scale pop on upgrades and its fill shape, kept as the
// weight of blend shape 0 (per cent) on the bag's mesh.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class MeshRenderer;
}  // namespace engine

class BagUnit : public engine::Behaviour {
  NZ_COMPONENT(BagUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Animation> AnimeRoot;
  engine::Ref<engine::MeshRenderer> SkinMesh;
  float durationTwinkle = 0.5f;
  bool b_IsTwinkle = false;

  // Blend shape 0 of the bag's mesh, written as the renderer's "_BlendShape0".
  void SetBlendShapeWeight(float weight);
  float GetBlendShapeWeight() const;
  void StopTwinkle();
};
