/*
 * Keeps the bag's fill weight in the mesh's property block and shows it as a uniform swell of the
 * mesh.
 */
#include "field/BagUnit.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

NZ_DEFINE_COMPONENT(BagUnit) {
  t.Field("AnimeRoot", &BagUnit::AnimeRoot)
      .Field("SkinMesh", &BagUnit::SkinMesh)
      .Field("durationTwinkle", &BagUnit::durationTwinkle)
      .Method("StopTwinkle", &BagUnit::StopTwinkle);
}

void BagUnit::SetBlendShapeWeight(float weight) {
  engine::MeshRenderer* mesh = SkinMesh.get();
  if (!mesh) return;
  engine::MaterialPropertyBlock block;
  // Starts from the block already on the mesh, so its other properties survive the write.
  mesh->GetPropertyBlock(block);
  block.SetFloat("_BlendShape0", weight);
  mesh->SetPropertyBlock(block);
  engine::Transform& shape = mesh->transform();
  if (!restScale_) restScale_ = shape.localScale();
  // The block keeps the raw weight; this clamp is for the scale alone. Weight 50 gives 1.5 times
  // the rest scale, 400 is held at 150 and gives 2.5, and NaN or infinity shows as 0.
  const float shown = std::isfinite(weight) ? engine::Mathf::Clamp(weight, 0.0f, kMaxShownWeight) : 0.0f;
  shape.SetLocalScale(*restScale_ * (1.0f + shown / 100.0f));
}

float BagUnit::GetBlendShapeWeight() const {
  engine::MeshRenderer* mesh = SkinMesh.get();
  if (!mesh) return 0.0f;
  engine::MaterialPropertyBlock block;
  mesh->GetPropertyBlock(block);
  return block.GetFloat("_BlendShape0");
}

void BagUnit::StopTwinkle() {
  b_IsTwinkle = false;
  StopAllRoutines();
  if (SkinMesh)
    if (engine::Material* m = SkinMesh->material()) m->SetColor("_Color", engine::Color(1, 1, 1, 1));
}
