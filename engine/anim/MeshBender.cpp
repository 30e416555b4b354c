/*
 * Keeps a list of bend effects with active flags and turns the first usable one into a stretch of
 * the model matrix. Entries refer to effects without keeping them alive, so the queries must allow
 * for references that have gone null.
 */
#include "engine/anim/MeshBender.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshBender) {
  t.Field("objWeight", &MeshBender::objWeight)
      .Field("m_UpdateMode", &MeshBender::m_UpdateMode)
      .Field("m_Effects", &MeshBender::m_Effects);
}

void MeshBender::AddEffect(MeshBendEffect* effect, bool isActive) {
  if (!effect) return;
  for (auto& e : m_Effects) {
    if (e.effect.get() == effect) {
      e.active = isActive;
      return;
    }
  }
  m_Effects.push_back({Ref<MeshBendEffect>(effect), isActive});
}

void MeshBender::RemoveEffect(MeshBendEffect* effect) {
  // Entries whose effect is gone are swept out as well, even when the given effect is not listed.
  m_Effects.erase(std::remove_if(m_Effects.begin(), m_Effects.end(),
                                 [effect](const EffectEntry& e) { return !e.effect || e.effect.get() == effect; }),
                  m_Effects.end());
}

bool MeshBender::HasEffect(const MeshBendEffect* effect) const {
  // The null check matters: a dead entry also yields null and would otherwise match.
  return effect && std::any_of(m_Effects.begin(), m_Effects.end(),
                               [effect](const EffectEntry& e) { return e.effect.get() == effect; });
}

bool MeshBender::IsEffectActive(const MeshBendEffect* effect) const {
  for (auto& e : m_Effects)
    if (effect && e.effect.get() == effect) return e.active;
  return false;
}

int MeshBender::effectCount() const {
  return static_cast<int>(std::count_if(m_Effects.begin(), m_Effects.end(), [](const EffectEntry& e) { return bool(e.effect); }));
}

int MeshBender::activeEffectCount() const {
  return static_cast<int>(
      std::count_if(m_Effects.begin(), m_Effects.end(), [](const EffectEntry& e) { return e.effect && e.active; }));
}

Matrix4x4 MeshBender::DeformModel(const Matrix4x4& model) const {
  if (updateMode() != BendUpdateMode::Automatic) return model;
  for (const auto& e : m_Effects) {
    MeshBendEffect* effect = e.effect.get();
    // Only the first effect that passes is used; later ones are not blended in.
    if (!effect || !e.active || !effect->isActiveAndEnabled()) continue;
    Vector3 p = model.GetPosition();
    Vector3 d = effect->transform().position() - p;
    float dist = d.magnitude();
    // At nearly zero distance there is no direction to stretch along, so the model stays unbent.
    if (dist < 1e-4f) return model;
    Vector3 dir = d / dist;
    // Strength 1 gives k = 0.35, so 1.35 along and 0.86 across; strengths from 2 up stop at 1.7
    // and 0.72.
    float k = std::clamp(effect->strength, 0.0f, 2.0f) * 0.35f;
    float along = 1.0f + k, across = 1.0f - 0.4f * k;
    // S = across * I + (along - across) * dir dir^T, about the object's position.
    Matrix4x4 s;
    const float dv[3] = {dir.x, dir.y, dir.z};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) s(r, c) = (r == c ? across : 0.0f) + (along - across) * dv[r] * dv[c];
    // Applied right to left: the model, a shift of p to the origin, the stretch, and the shift
    // back, which leaves the position unchanged.
    return Matrix4x4::Translate(p) * s * Matrix4x4::Translate(-p) * model;
  }
  return model;
}

}  // namespace engine
