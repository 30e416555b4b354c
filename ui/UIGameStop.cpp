/*
 * Halts time in Start; Close sets scale 1, whatever it was before.
 */
#include "ui/UIGameStop.h"

#include "engine/core/Time.h"

NZ_DEFINE_COMPONENT(UIGameStop) {}

void UIGameStop::Start() { engine::Time::SetTimeScale(0.0f); }

void UIGameStop::Close() {
  if (IsClosing()) return;
  UIWindowBase::Close();
  engine::Time::SetTimeScale(1.0f);
}
