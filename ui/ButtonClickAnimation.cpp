/*
 * Start fills in whichever references were left empty, and each later click plays ClipName on the
 * animation found.
 */
#include "ui/ButtonClickAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

NZ_DEFINE_COMPONENT(ButtonClickAnimation) {
  t.Field("m_Button", &ButtonClickAnimation::m_Button)
      .Field("m_Animation", &ButtonClickAnimation::m_Animation)
      .Field("ClipName", &ButtonClickAnimation::ClipName);
}

void ButtonClickAnimation::Start() {
  if (!m_Button) m_Button = GetComponent<engine::Button>();
  if (!m_Animation) m_Animation = GetComponent<engine::Animation>();
}

void ButtonClickAnimation::OnPointerClick(engine::PointerEventData&) {
  engine::Button* button = m_Button.get();
  // An object without a Button still plays the clip; only a button that exists and is not
  // interactable holds it back.
  if (button && !button->IsInteractable()) return;
  if (m_Animation) m_Animation->Play(ClipName);
}
