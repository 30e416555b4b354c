/*
 * Changes made by code or by a click pass through Set, which applies the group's rule, stores the
 * value, has the group switch the others off, updates the graphic and then reports. Enabling joins
 * the group and disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

NZ_DEFINE_COMPONENT(Toggle) {
  t.Field("m_IsOn", &Toggle::isOn_)
      .Field("m_Graphic", &Toggle::graphic_)
      .Field("m_Group", &Toggle::group_)
      .Field("m_OnValueChanged", &Toggle::onValueChanged_)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  // The group keeps one toggle on unless it allows none.
  if (g && g->isActiveAndEnabled() && !on && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool other = false;
    // This toggle's flag is not cleared yet, so it can be in the list itself and must not count.
    for (Toggle* t : g->ActiveToggles()) other = other || t != this;
    if (!other) return;
  }
  // Stored before the group is told: when B goes on, A's own Set must find B on already, or A
  // would refuse to go off.
  isOn_ = on;
  if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = Ref<Graphic>(g);
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group first, so that it no longer switches this toggle.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = Ref<ToggleGroup>(group);
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
