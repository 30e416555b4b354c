#pragma once
// A small trash model flying in an arc from the bag to the buyer during a sale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

class TrashSellUnit : public engine::Behaviour {
  NZ_COMPONENT(TrashSellUnit, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> testEnd;
  engine::Vector3 startPosition;
  engine::Ref<engine::Transform> endPoint;
  float speed = 1.0f;
  engine::Vector3 centerOffset{0.0f, 0.1f, 0.0f};
  engine::Vector3 center;
  engine::Vector3 lerpFromPos;
  engine::Vector3 lerpToPos;
  float journeyTime = 0.0f;
  float startTime = 0.0f;

  void Init(engine::Transform* end);
  void TestEnd();
  void Update() override;

 private:
  bool flying_ = false;
};
