/*
 * Runs the click event for a left pointer click or a call from code, both through the same active
 * and interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

NZ_DEFINE_COMPONENT(Button) { t.Field("m_OnClick", &Button::onClick_).Method("Press", &Button::Press); }

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace engine
