/*
 * Init fixes the whole path and its duration up front, and Update only evaluates it by elapsed
 * time and destroys the object on arrival.
 */
#include "field/TrashSellUnit.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

NZ_DEFINE_COMPONENT(TrashSellUnit) {
  t.Field("testEnd", &TrashSellUnit::testEnd)
      .Field("speed", &TrashSellUnit::speed)
      .Field("centerOffset", &TrashSellUnit::centerOffset)
      .Method("TestEnd", &TrashSellUnit::TestEnd);
}

void TrashSellUnit::Init(engine::Transform* end) {
  startTime = engine::Time::time();
  startPosition = transform().position();
  endPoint = end;
  // The end is taken once: the buyer does not move during a flight.
  const engine::Vector3 to = end ? end->position() : startPosition;
  // Distance 4 at speed 2 takes 2 seconds. A null end or a speed of zero or less gives 0, which
  // Update treats as already arrived.
  journeyTime = speed > 0.0f ? engine::Vector3::Distance(startPosition, to) / speed : 0.0f;
  // Slerp swings around this point, lowered by centerOffset so that the path bulges upward: from
  // (0,0,0) to (2,0,0) with offset 0.1 the centre is (1,-0.1,0) and the halfway point about
  // (1,0.9,0).
  center = (startPosition + to) * 0.5f - centerOffset;
  lerpFromPos = startPosition - center;
  lerpToPos = to - center;
  flying_ = true;
}

void TrashSellUnit::TestEnd() { Init(testEnd.get()); }

void TrashSellUnit::Update() {
  if (!flying_) return;
  const float t = journeyTime > 0.0f ? (engine::Time::time() - startTime) / journeyTime : 1.0f;
  transform().SetPosition(engine::Vector3::Slerp(lerpFromPos, lerpToPos, engine::Mathf::Clamp01(t)) + center);
  if (t >= 1.0f) {
    flying_ = false;
    engine::Destroy(&gameObject());
  }
}
