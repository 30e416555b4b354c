#pragma once
// A push button: a click on it (pointer down and up on it) runs onClick while it is interactable.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  NZ_COMPONENT(Button, Selectable)

 public:
  using ButtonClickedEvent = UiEvent<>;

  ButtonClickedEvent& onClick() { return onClick_; }
  const ButtonClickedEvent& onClick() const { return onClick_; }

  // Clicks the button from code (as a pointer click would, when interactable).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  ButtonClickedEvent onClick_;
};

}  // namespace engine
