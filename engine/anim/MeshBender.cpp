#include "engine/anim/MeshBender.h"

#include <algorithm>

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
  m_Effects.erase(std::remove_if(m_Effects.begin(), m_Effects.end(),
                                 [effect](const EffectEntry& e) { return !e.effect || e.effect.get() == effect; }),
                  m_Effects.end());
}

bool MeshBender::HasEffect(const MeshBendEffect* effect) const {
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

}  // namespace engine
