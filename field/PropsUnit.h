#pragma once
// A pickup: a spinning booster model that pops out ahead of the player and flies onto them.
// Standing on it offers its booster in the offer panel; taking the offer grants it. It goes when
// taken, or a while after the player walks off it. The first pickup of a booster that goes reveals
// that booster's button on the in-play booster panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "state/PropsConfig.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class PropsUnit : public engine::Behaviour {
  NZ_COMPONENT(PropsUnit, engine::Behaviour)

 public:
  // Lowers the centre of the entry arc.
  static const engine::Vector3 CenterOffset;

  engine::Ref<PropsConfig> config;
  engine::Ref<engine::Transform> modelTrans;
  int rotateSpeed = 10;
  float startOffset = 4.0f;
  float destroyTime = 10.0f;

  // Grants the pickup's booster, then the pickup goes.
  void OnGetProps();
  void WaitDestroy();

  // The booster key: the config's asset name; empty without a config.
  std::string Key() const;
  bool IsEntering() const { return entering_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  engine::Routine EntryMotion();
  static bool IsPlayer(engine::Collider& other);
  bool entering_ = false;
};
