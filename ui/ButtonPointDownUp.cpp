/*
 * The pointer handlers only record state, and Update turns it into a scale each frame.
 */
#include "ui/ButtonPointDownUp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

NZ_DEFINE_COMPONENT(ButtonPointDownUp) {
  t.Field("target", &ButtonPointDownUp::target)
      .Field("downScale", &ButtonPointDownUp::downScale)
      .Field("downSpeed", &ButtonPointDownUp::downSpeed)
      .Field("upDuration", &ButtonPointDownUp::upDuration)
      .Field("upEaseType", &ButtonPointDownUp::upEaseType);
}

void ButtonPointDownUp::Start() {
  m_Button = GetComponent<engine::Button>();
  // Infinity keeps the release branch in Update idle until the first pointer up sets upTime to 0.
  upTime = engine::Mathf::Infinity;
  if (!target) target = &transform();
}

void ButtonPointDownUp::OnPointerDown(engine::PointerEventData&) { b_IsDown = true; }

void ButtonPointDownUp::OnPointerUp(engine::PointerEventData&) {
  upTime = 0.0f;
  b_IsDown = false;
  // The release eases from the scale reached so far, so a short press does not jump.
  if (target) upFrom = target->localScale();
}

void ButtonPointDownUp::Update() {
  engine::Transform* t = target.get();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  if (b_IsDown) {
    // Each frame covers a share of the remaining distance: with dt 0.02 and downSpeed 15, k is 0.3
    // and a scale of 1 becomes 0.85 for downScale 0.5. The clamp keeps a long frame from
    // overshooting.
    const float k = engine::Mathf::Clamp01(dt * downSpeed);
    const engine::Vector3 s = t->localScale();
    t->SetLocalScale(engine::Vector3(engine::Mathf::Lerp(s.x, downScale, k), engine::Mathf::Lerp(s.y, downScale, k),
                                     engine::Mathf::Lerp(s.z, downScale, k)));
    return;
  }
  if (upTime < upDuration) {
    const float e = TweenEase::Apply(upEaseType, upTime / upDuration);
    easedTime = e;
    t->SetLocalScale(upFrom * (1.0f - e) + engine::Vector3(1.0f, 1.0f, 1.0f) * e);
    upTime += dt;
  }
}
