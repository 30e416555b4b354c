/*
 * Holds the registered toggles and switches them through their own setters, so that each applies
 * its checks and updates its graphic.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

NZ_DEFINE_COMPONENT(ToggleGroup) { t.Field("m_AllowSwitchOff", &ToggleGroup::allowSwitchOff_); }

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // A toggle registered again, as by SetGroup and a later OnEnable, keeps one entry.
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also clears out references that have become empty.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Loops over a copy, because a callback may register or unregister toggles and so change the
  // vector.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Lifts the rule during the loop, or the last toggle on would refuse to go off; the old setting
  // returns afterwards.
  allowSwitchOff_ = true;
  auto list = toggles_;
  for (auto& r : list) {
    if (!r) continue;
    if (sendCallback)
      r->SetIsOn(false);
    else
      r->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

}  // namespace engine
