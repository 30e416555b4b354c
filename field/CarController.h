#pragma once
// The truck of the game scene: it carries the player from level to level along its local x axis,
// parks the player on board while it drives, and keeps its machines by function.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "field/CarMachine.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class CarController : public engine::Behaviour {
  NZ_COMPONENT(CarController, engine::Behaviour)

 public:
  static CarController* Instance();

  std::vector<engine::Ref<engine::Animator>> Animators;
  engine::Ref<engine::Transform> PointSell;
  engine::Ref<engine::Transform> PointUpgrade;
  engine::Ref<engine::Transform> PointPlayer;
  engine::Ref<engine::SceneObject> CarBox;
  float MoveSpeed = 3.0f;
  std::vector<engine::Ref<CarMachine>> MachineUnlock;
  bool IsMove = false;
  std::map<CarMachine::EFunction, engine::Ref<CarMachine>> Dic_Machine;

  void SetMove(bool move, bool sound);
  // None for a function the truck does not carry (and for None itself).
  CarMachine* GetMachine(CarMachine::EFunction type) const;
  void CheckMachineUnlock();
  void SetBoxActive(bool active);

  void Awake() override;
  void Start() override;
  void Update() override;
};
