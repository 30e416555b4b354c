#pragma once
// A trigger on the road that reacts to the truck's collider (tag "Car"): it stops the truck in
// front of the new level, or stops it and swaps the level scenes. It fires once per pass, when the
// truck's pivot reaches its own.
#include "engine/core/Component.h"
#include "field/SceneManager.h"

namespace engine {
class Collider;
}

class SceneTrigger : public engine::Behaviour {
  NZ_COMPONENT(SceneTrigger, engine::Behaviour)

 public:
  SceneManager::EAction actionType = SceneManager::EAction::None;
  bool b_IsTrigger = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
