#pragma once
// An on/off switch: a click flips it (unless its group forbids switching the last one off), the
// check graphic shows while it is on, and onValueChanged reports each change with the new value.
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  NZ_COMPONENT(Toggle, Selectable)

 public:
  using ToggleEvent = UiEvent<bool>;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Sets the value (and the check graphic) without running onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  ToggleEvent& onValueChanged() { return onValueChanged_; }

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  ToggleEvent onValueChanged_;
};

}  // namespace engine
