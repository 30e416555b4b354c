/*
 * Play scatters the start point and hands over to the Fly routine, which moves the coin, reports
 * the arrival and destroys the object.
 */
#include "ui/CoinAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/Common.h"

NZ_DEFINE_COMPONENT(CoinAnimation) {
  t.Field("Duration", &CoinAnimation::Duration).Field("CircleRange", &CoinAnimation::CircleRange);
}

void CoinAnimation::Play(engine::Vector3 startLocal, engine::Vector3 endLocal, std::function<void()> onEnd) {
  engine::Random::InitState(static_cast<int>(engine::Time::realtimeSinceStartup() * 100.0f));
  OnEnd = std::move(onEnd);
  const engine::Vector2 offset = engine::Random::insideUnitCircle() * CircleRange;
  const engine::Vector3 start(startLocal.x + offset.x, startLocal.y + offset.y, 0.0f);
  transform().SetLocalPosition(start);
  StartRoutine(Fly(start, engine::Vector3(endLocal.x, endLocal.y, 0.0f)));
}

engine::Routine CoinAnimation::Fly(engine::Vector3 start, engine::Vector3 end) {
  float t = 0.0f;
  while (t < Duration) {
    transform().SetLocalPosition(engine::Vector3::Lerp(start, end, t / Duration));
    // The fixed step is added once per frame, so the flight lasts a set number of frames: about 25
    // for a step of 0.02 and a Duration of 0.5.
    t += engine::Time::fixedDeltaTime();
    co_await engine::NextFrame();
  }
  if (OnEnd) OnEnd();
  // Set before Destroy, since destroying an object also disables it and OnDisable would otherwise
  // ask for the destruction again.
  b_IsDelet = true;
  engine::Destroy(&gameObject());
  Common::PlaySoundEffect("Common:goldfly");
}

void CoinAnimation::OnDisable() {
  // This path does not call OnEnd.
  if (!b_IsDelet) {
    b_IsDelet = true;
    engine::Destroy(&gameObject());
  }
}
