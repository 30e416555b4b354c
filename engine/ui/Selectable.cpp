/*
 * Folds interactability, pointer and selection flags into one state and shows it on a graphic by
 * tint or sprite. Handlers and setters change their data and then call RefreshState, which skips a
 * state already shown. Setters that change the look itself clear appliedOnce_ first, so the same
 * state is applied again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

NZ_DEFINE_COMPONENT(Selectable) {
  t.Field("m_Interactable", &Selectable::interactable_)
      .Field("m_Transition", &Selectable::transition_)
      .Field("m_TargetGraphic", &Selectable::targetGraphic_)
      .Field("m_Colors", &Selectable::colors_)
      .Field("m_SpriteState", &Selectable::spriteState_)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  RefreshState();
}

// The own flag is not enough: the canvas group check can also block the control, which then shows
// as Disabled.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  appliedOnce_ = false;
  RefreshState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = Ref<Graphic>(g);
  appliedOnce_ = false;
  RefreshState();
}

Image* Selectable::image() const { return SceneObject::As<Image>(targetGraphic_.get()); }

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  appliedOnce_ = false;
  RefreshState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  appliedOnce_ = false;
  RefreshState();
}

// The order is the priority. A selected control under the pointer shows Selected, not Highlighted,
// and a blocked one shows Disabled even while pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState() {
  if (!isActiveAndEnabled()) return;
  SelectionState s = currentSelectionState();
  // applied_ means something only once appliedOnce_ is set; before that it must not suppress the
  // first transition.
  if (appliedOnce_ && s == applied_) return;
  applied_ = s;
  appliedOnce_ = true;
  DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
  // A control built without a target graphic tints the graphic on its own object.
  Graphic* g = targetGraphic_ ? targetGraphic_.get() : GetComponent<Graphic>();
  if (!g) return;
  switch (transition_) {
    case Transition::ColorTint: {
      Color c = colors_.normalColor;
      switch (state) {
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
        case SelectionState::Normal: break;
      }
      g->CrossFadeColor(c * colors_.colorMultiplier, colors_.fadeDuration, true, true);
      break;
    }
    case Transition::SpriteSwap: {
      // Only an Image can swap sprites; other graphics are left as they are.
      auto* img = SceneObject::As<Image>(g);
      if (!img) break;
      // Normal passes this null on, meaning no override sprite.
      Sprite* s = nullptr;
      switch (state) {
        case SelectionState::Highlighted: s = spriteState_.highlightedSprite.get(); break;
        case SelectionState::Pressed: s = spriteState_.pressedSprite.get(); break;
        case SelectionState::Selected: s = spriteState_.selectedSprite.get(); break;
        case SelectionState::Disabled: s = spriteState_.disabledSprite.get(); break;
        case SelectionState::Normal: break;
      }
      img->SetOverrideSprite(s);
      break;
    }
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

void Selectable::Select() {
  hasSelection_ = true;
  EventSystem::current().SetSelectedGameObject(&gameObject());
  RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // A press on a blocked control is not remembered, so unblocking it before release does not make
  // it look pressed.
  if (IsInteractable()) isPointerDown_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Cleared without asking whether the control is interactable, or one blocked in mid-press would
  // stay pressed.
  isPointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Recorded even while blocked, so a control made interactable under the pointer highlights at
  // once.
  isPointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  RefreshState();
}

void Selectable::OnEnable() {
  // Forces the look to be applied again, whatever was shown before.
  appliedOnce_ = false;
  RefreshState();
}

// The flags are dropped so that an old press, hover or selection does not show after enabling
// again. The transition is called directly because RefreshState does nothing on a component that
// is not active and enabled.
void Selectable::OnDisable() {
  isPointerDown_ = false;
  isPointerInside_ = false;
  hasSelection_ = false;
  // Back to the plain look while switched off.
  DoStateTransition(SelectionState::Normal);
  appliedOnce_ = false;
}

}  // namespace engine
