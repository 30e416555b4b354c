#pragma once
// The red dot on the in-play screen's shop button: shown while the shop's free diamonds are
// ready. It reads the saved claim time whenever it is enabled.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GamePlayRedPoint : public engine::Behaviour {
  NZ_COMPONENT(GamePlayRedPoint, engine::Behaviour)

 public:
  engine::Ref<engine::SceneObject> PointShop;
  // The last free claim and the time since, in Unix seconds (UTC).
  double lastShopFreeTime = 0.0;
  double shopFreeTs = 0.0;

  void OnEnable() override;
  void Update() override;
};
