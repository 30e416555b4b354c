#pragma once
// The bag model on the role's back: its scale pop on upgrades and its fill shape, kept as the
// weight of blend shape 0 (per cent) on the bag's mesh.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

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

  // The renderer has no morph targets, so the fill shape is shown by swelling the mesh: at
  // weight 0 the mesh keeps its authored scale, each 100 adds that scale once more. An unlimited
  // bag can hold far more than its shape was made for; the swell stops at kMaxShownWeight.
  static constexpr float kMaxShownWeight = 150.0f;

  // Blend shape 0 of the bag's mesh, written as the renderer's "_BlendShape0" and shown as the
  // mesh's swell.
  void SetBlendShapeWeight(float weight);
  float GetBlendShapeWeight() const;
  void StopTwinkle();

 private:
  // The mesh's authored scale, taken at the first write.
  std::optional<engine::Vector3> restScale_;
};
