/*
 * Shows a text and schedules its own close after the animation clip's length; without an animation
 * or a clip the delay is zero.
 */
#include "ui/UIFloatingTips.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

NZ_DEFINE_COMPONENT(UIFloatingTips) {
  t.Field("m_Animation", &UIFloatingTips::m_Animation).Field("Label_Info", &UIFloatingTips::Label_Info);
}

void UIFloatingTips::Open(const std::string& txt) {
  if (Label_Info) Label_Info->SetText(txt);
  engine::AnimationClip* clip = m_Animation ? m_Animation->clip() : nullptr;
  Invoke("Close", clip ? clip->length : 0.0f);
}

void UIFloatingTips::Close() { UIWindowBase::Close(); }
