#pragma once
// One machine on the truck: a trigger with one function. The player's body entering it opens the
// station window or starts selling; leaving the sell machine stops the sale. The pet and generator
// machines show a locked look until the player has come far enough.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine
class UIWindowBase;

class CarMachine : public engine::Behaviour {
  NZ_COMPONENT(CarMachine, engine::Behaviour)

 public:
  enum EFunction : int { None = 0, Upgrade = 1, Sell = 2, Level = 3, Pet = 4, Generator = 5, Character = 6 };

  EFunction functionType = None;
  engine::Ref<engine::SceneObject> rootLock;
  engine::Ref<engine::SceneObject> rootUnlock;
  engine::Ref<engine::SceneObject> generatorCoin;

  void CheckUnlock();
  void UpdateGeneratorCoin();
  void SetUnlcoKState(bool unlock);
  // The child "Point": where the player stands while this machine's window is open.
  engine::Transform* Point() const;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The body behind a contact when it is the player's.
  static bool IsPlayerContact(const engine::Collider& other);
};
