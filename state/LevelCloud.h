#pragma once
// A cloud drifting across the level map from left to right; past the right half-width of the
// screen it starts again just beyond the left edge, by its own width, with a new speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "state/MinMaxInt.h"

namespace engine {
class RectTransform;
}

class LevelCloud : public engine::Behaviour {
  NZ_COMPONENT(LevelCloud, engine::Behaviour)

 public:
  // Interface units per second, both ends included.
  MinMaxInt speed{30, 100};
  float nowSpeed = 0.0f;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Vector2 tempPosition;
  int textWidth = 0;

  void ResetSpeed();

  void Start() override;
  void Update() override;
};
