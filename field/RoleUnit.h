#pragma once
// The character model: where the vacuum and the bag hang, the hidden smoke effect, and for an
// advanced skin the balls that show the bag's fill.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine
class BagUnit;

class RoleUnit : public engine::Behaviour {
  NZ_COMPONENT(RoleUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> VacuumPoint;
  engine::Ref<engine::Transform> BagPoint;
  engine::Ref<engine::SceneObject> EffectSmoke;
  std::vector<engine::Ref<engine::SceneObject>> BagBalls;
  engine::Ref<BagUnit> m_Bag;

  // Not advanced: a new bag "Bag/" + bagName under BagPoint. Advanced: the skin's own bag.
  void InitBag(bool advanceSkin, const std::string& bagName);
  void UpdateBagRatio(bool advanced);
  void PlayBagScale();
  void StopBagTwinkle();
  engine::Vector3 BagPosition() const;
  // Bound to the walk animation's step events.
  void PlayStepSound();
};
