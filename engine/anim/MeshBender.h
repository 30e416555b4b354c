#pragma once
// Bends an object's mesh by the effects added to it. Its update mode rests at Stop and is set to
// Automatic while something bends it; it also carries the object's integer weight `objWeight`.
#include <vector>

#include "engine/anim/MeshBendEffect.h"
#include "engine/core/Component.h"
#include "engine/render/MeshDeformer.h"

namespace engine {

enum class BendUpdateMode { Stop, Automatic };

class MeshBender : public MeshDeformer {
  NZ_COMPONENT(MeshBender, MeshDeformer)

 public:
  struct EffectEntry {
    Ref<MeshBendEffect> effect;
    bool active = true;
    void RemapRefs(const RefRemap& remap) { effect = remap.Map(effect); }
  };

  // Declared fields.
  int objWeight = 0;
  BendUpdateMode m_UpdateMode = BendUpdateMode::Stop;
  std::vector<EffectEntry> m_Effects;

  BendUpdateMode updateMode() const { return m_UpdateMode; }
  void SetUpdateMode(BendUpdateMode mode) { m_UpdateMode = mode; }

  // Adding an effect already present only updates its active flag.
  void AddEffect(MeshBendEffect* effect, bool isActive = true);
  void RemoveEffect(MeshBendEffect* effect);
  bool HasEffect(const MeshBendEffect* effect) const;
  bool IsEffectActive(const MeshBendEffect* effect) const;
  // Effects whose object still exists.
  int effectCount() const;
  int activeEffectCount() const;

  // While bending (Automatic), stretches the object toward its first live active effect, the way
  // a piece looks while it is sucked.
  Matrix4x4 DeformModel(const Matrix4x4& model) const override;
};

}  // namespace engine
