#pragma once
// The black hole: a short-lived booster that follows the player and swallows every trash piece it
// touches, paying coins for them at once instead of filling the bag. It catches for 4.4 s, then
// swallows what it still holds, pays and rests until it goes at 6 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "state/MinMax.h"

namespace engine {
class Collider;
class MeshBendEffect;
class SphereCollider;
class Transform;
}  // namespace engine

class BlackHoleUnit : public engine::Behaviour {
  NZ_COMPONENT(BlackHoleUnit, engine::Behaviour)

 public:
  static constexpr float kCatchSeconds = 4.4f;
  static constexpr float kLifeSeconds = 6.0f;

  // A caught piece and the fixed velocity it flies in with.
  struct CaughtTrash {
    engine::Ref<engine::Transform> piece;
    engine::Vector3 velocity;
  };

  engine::Ref<engine::MeshBendEffect> bendEffect;
  engine::Ref<engine::SphereCollider> sphereCollider;
  MinMax force{1.0f, 10.0f};
  float followSpeed = 3.0f;
  bool isFollow = true;
  int trashLayer = 8;
  std::vector<CaughtTrash> Dic_Trash;
  int suckNum = 0;

  bool IsCaught(const engine::Transform* piece) const;
  void HideCollider();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void Swallow(engine::SceneObject& piece);
};
