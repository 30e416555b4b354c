/*
 * Start picks up the material's present offset so the belt moves on from there; Update shifts it
 * by speed times frame time and writes it back, or does nothing without a material.
 */
#include "field/BeltUVScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

NZ_DEFINE_COMPONENT(BeltUVScroll) { t.Field("speed", &BeltUVScroll::speed); }

void BeltUVScroll::Start() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  material = meshRenderer ? meshRenderer->material() : nullptr;
  if (material) offset = material->GetTextureOffset("_MainTex");
}

void BeltUVScroll::Update() {
  engine::Material* m = material.get();
  if (!m) return;
  offset.y -= engine::Time::deltaTime() * speed;
  m->SetTextureOffset("_MainTex", offset);
}
