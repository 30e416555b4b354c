#pragma once
// The vacuum in the role's hand and the physics of suction. Its trigger catches trash pieces (bodies
// on the layer "Trash"), pulls each caught piece to the nozzle every physics step and consumes it
// there: the weight goes into the bag, the level counts it, gold pays coins and stack pieces feed
// their stack. It also spawns the black-hole pickup after a stretch of suction and drives the
// vacuum's look. The trigger sits under rootDetect; the model's root carries a kinematic body so
// that the trigger's contacts reach this component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class MeshBendEffect;
class SceneObject;
class Transform;
}  // namespace engine

class VacuumUnit : public engine::Behaviour {
  NZ_COMPONENT(VacuumUnit, engine::Behaviour)

 public:
  static constexpr int kUnlimited = 2147483647;

  float torque = 10.0f;
  engine::Ref<engine::Transform> rootDetect;
  engine::Ref<engine::Transform> centerPoint;
  engine::Ref<engine::MeshBendEffect> bendEffect;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animation> rootAnim;
  std::vector<engine::Ref<engine::SceneObject>> partsLv;
  engine::Ref<engine::AudioSource> audioStart;
  engine::Ref<engine::AudioSource> audioDoing;
  engine::Ref<engine::SceneObject> windObj;
  int trashLayer = 8;
  int totalForce = 10;
  int maxSuckMass = 1;
  int maxBagSize = 1;
  float nowSuckMass = 0.0f;
  float rotateSpeed = 30.0f;
  float audioFadeTime = 0.0f;
  float breakPropsBlackHoleIntervcal = 3.0f;
  float popPropsBlackHoleInterval = 15.0f;
  engine::Ref<engine::SceneObject> lastPropsBlackHole;
  engine::Ref<engine::SceneObject> effectPower;
  float lastCreatAddMoney = 0.0f;
  std::vector<engine::Ref<engine::Collider>> ListTrashWait;
  std::vector<engine::Ref<engine::Collider>> ListTrashSuck;

  int MaxBagSize() const { return maxBagSize; }
  float SuckMassRatio() const;

  void UpdateWindPower(bool playAnime);
  void UpdateWindRotate(bool playAnime);
  void UpdateSuckPower(bool playAnime);
  void UpdateParts(bool playAnime);
  void UpdateBagSize(bool playAnime);
  void UpdateTotalPower();
  void UpdateAnimator();
  void PlayRootScaleAnimation();
  void SetBooster(const std::string& key, bool on);

  // Returns every listed piece to a normal body and empties both lists.
  void ReleaseAllTrash();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SuckStateOn(engine::Collider& piece);
  void SuckStateOff(engine::Collider& piece);
  bool InSuck(const engine::Collider& c) const;
  bool InWait(const engine::Collider& c) const;
  void RemoveWait(const engine::Collider& c);
  void Consume(engine::Collider& piece);
  void DropStaleEntries();
  bool InNearZone(const engine::Vector3& position) const;
};
