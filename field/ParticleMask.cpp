/*
 * Collects the materials of the child particle systems on waking and writes the mask's rectangle
 * into them. UpdateClip does the writing, first from Awake and then from the scroll subscription,
 * which lives until OnDestroy.
 */
#include "field/ParticleMask.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

NZ_DEFINE_COMPONENT(ParticleMask) { t.Method("UpdateClip", &ParticleMask::UpdateClip); }

void ParticleMask::Awake() {
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true))
    if (auto* r = ps->GetComponent<engine::Renderer>())
      if (engine::Material* m = r->material()) renderers.emplace_back(m);
  mask = GetComponentInParent<engine::RectMask2D>(true);
  // Without a list around it, the clip is set once.
  if (auto* scroll = GetComponentInParent<engine::ScrollRect>(true)) {
    scroll_ = scroll;
    scrollMoved_ = scroll->onValueChanged().Subscribe([this](engine::Vector2) { UpdateClip(); });
  }
  // Runs last because it needs both the material list and the mask found above.
  UpdateClip();
}

engine::Vector4 ParticleMask::ClipRect() const {
  engine::RectMask2D* m = mask.get();
  auto* rect = m ? dynamic_cast<engine::RectTransform*>(&m->transform()) : nullptr;
  if (!rect) return engine::Vector4(0, 0, 0, 0);
  std::array<engine::Vector3, 4> corners;
  rect->GetWorldCorners(corners);
  // Opposite corners are enough for an upright rectangle: a mask from (1, 2) to (5, 8) gives (1,
  // 2, 5, 8).
  return engine::Vector4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

void ParticleMask::UpdateClip() {
  // Without a mask the particles are left unclipped.
  if (!mask) return;
  const engine::Vector4 clip = ClipRect();
  for (auto& ref : renderers) {
    if (engine::Material* m = ref.get()) {
      m->SetVector("_ClipRect", clip);
      m->SetFloat("_UseClipRect", 1.0f);
    }
  }
}

void ParticleMask::OnDestroy() {
  // The callback captures this, so the subscription must not outlive the component.
  scrollMoved_.Reset();
}
