#pragma once
// Base of the controls: interactable flag (combined with the canvas groups above), and a visual
// transition of the target graphic per state (normal, highlighted while the pointer is over it,
// pressed, selected, disabled), applied at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Image;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  NZ_COMPONENT(Selectable, Behaviour)

 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The own flag and every canvas group above.
  bool IsInteractable() const;
  // Active, enabled and interactable.
  bool IsActive() const { return isActiveAndEnabled(); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  Image* image() const;
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);

  SelectionState currentSelectionState() const;
  // Re-applies the transition when the state changed (called each layout pass).
  void RefreshState();
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void DoStateTransition(SelectionState state);

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState spriteState_;
  SelectionState applied_ = SelectionState::Normal;
  bool appliedOnce_ = false;
};

}  // namespace engine
