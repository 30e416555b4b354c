/*
 * Play sets the text and the start position, then the Fly routine moves the label along a straight
 * line and removes it.
 */
#include "ui/ExpAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

NZ_DEFINE_COMPONENT(ExpAnimation) {
  t.Field("Label_txt", &ExpAnimation::Label_txt).Field("Duration", &ExpAnimation::Duration);
}

void ExpAnimation::Play(const std::string& txt, engine::Vector3 startLocal, engine::Vector3 endLocal,
                        std::function<void()> onEnd) {
  if (Label_txt) Label_txt->SetText(txt);
  OnEnd = std::move(onEnd);
  // Both ends get z 0, so the label stays in its parent's plane.
  const engine::Vector3 start(startLocal.x, startLocal.y, 0.0f);
  transform().SetLocalPosition(start);
  StartRoutine(Fly(start, engine::Vector3(endLocal.x, endLocal.y, 0.0f)));
}

engine::Routine ExpAnimation::Fly(engine::Vector3 start, engine::Vector3 end) {
  float t = 0.0f;
  while (t < Duration) {
    transform().SetLocalPosition(engine::Vector3::Lerp(start, end, t / Duration));
    // Progress counts frames, not elapsed time: a step of 0.02 needs about 25 of them for 0.5.
    t += engine::Time::fixedDeltaTime();
    co_await engine::NextFrame();
  }
  // The callback runs while the label still exists.
  if (OnEnd) OnEnd();
  engine::Destroy(&gameObject());
}
