#pragma once
// A drone station in a level: the player's bag is sold into the drone's box, up to the drone's
// capacity, with bricks of pressed trash appearing as it fills. When the box is full, the bag is
// empty or the player walks away, the drone carries the box to the truck's sell point and comes
// back empty; meanwhile the station takes no new load. The coins are paid while loading.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class Animator;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

class DroneUnit : public engine::Behaviour {
  NZ_COMPONENT(DroneUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Animation> RootAni;
  engine::Ref<engine::Transform> DroneTrans;
  engine::Ref<engine::Animator> BoxAnimator;
  engine::Ref<engine::Transform> PointSell;
  std::vector<engine::Ref<engine::SceneObject>> BrickList;
  int brickIndex = 0;
  float nowVolum = 0.0f;
  bool b_IsMove = false;
  bool b_IsSelling = false;

  bool IsWorking() const { return b_IsMove || b_IsSelling; }

  void OnGetDrone();
  void OnUpdateVolum(float num);
  void StartMotion();
  engine::Routine DoMotion(engine::Vector3 targetPos);
  void SetBoxDroneChild();
  void SetBoxRootChild();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  float ClipLength(const char* clip) const;
};
