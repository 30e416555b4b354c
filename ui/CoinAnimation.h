#pragma once
// One flying coin icon: from a random point around its start to its end, in its parent's local
// space, over Duration of fixed steps; it destroys itself on arrival, or when disabled before.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

class CoinAnimation : public engine::Behaviour {
  NZ_COMPONENT(CoinAnimation, engine::Behaviour)

 public:
  float Duration = 0.5f;
  float CircleRange = 100.0f;
  std::function<void()> OnEnd;
  bool b_IsDelet = false;

  void Play(engine::Vector3 startLocal, engine::Vector3 endLocal, std::function<void()> onEnd);
  void OnDisable() override;

 private:
  engine::Routine Fly(engine::Vector3 start, engine::Vector3 end);
};
