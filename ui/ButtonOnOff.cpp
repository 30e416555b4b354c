/*
 * A click flips IsOn, plays the clip that leads to the new state and then tells the listener,
 * while SetDefaultState sets flag and pose without telling it.
 */
#include "ui/ButtonOnOff.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "services/Common.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(ButtonOnOff) {
  t.Field("m_Animation", &ButtonOnOff::m_Animation)
      .Field("IsOn", &ButtonOnOff::IsOn)
      .Method("ButtonEvent_Click", &ButtonOnOff::ButtonEvent_Click)
      .Method("SetDefaultState", &ButtonOnOff::SetDefaultState);
}

void ButtonOnOff::SetDefaultState(bool on) {
  IsOn = on;
  engine::Animation* animation = m_Animation.get();
  if (!animation) return;
  // The opposite transition starts in the pose of this state.
  const std::string clip = on ? KEY_OFF : KEY_ON;
  if (!animation->Play(clip)) return;
  // Sample applies the clip's first frame and Stop keeps it from running on to the other state.
  // For on = true that is frame 0 of KEY_OFF, the on pose.
  animation->Sample(clip, 0.0f);
  animation->Stop(clip);
}

void ButtonOnOff::ButtonEvent_Click() {
  IsOn = !IsOn;
  if (m_Animation) m_Animation->Play(IsOn ? KEY_ON : KEY_OFF);
  if (OnChangeState) OnChangeState(IsOn);
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}

void ButtonOnOff::Reset() { m_Animation = GetComponent<engine::Animation>(); }
