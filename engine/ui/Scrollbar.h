/*
 * Declares a selectable control that keeps one value and shows it by anchoring a handle within the
 * handle's parent. The public setters and the drag handler lead into two private methods, Set for
 * the value and UpdateVisuals for the handle.
 */
#pragma once
// A scrollbar: value 0..1 along its direction (for BottomToTop, 0 at the bottom and 1 at the top),
// a handle whose length is `size` of the track, dragged by the pointer, and onValueChanged.
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
  NZ_COMPONENT(Scrollbar, Selectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using ScrollEvent = UiEvent<float>;

  float value() const { return value_; }
  void SetValue(float v);
  // For owners that mirror their own state into the bar, as ScrollRect does: the handle moves but
  // listeners are not called.
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int n);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* handle);
  ScrollEvent& onValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  int axis() const;
  bool reversed() const;
  float Stepped(float v) const;

  // Its parent rectangle serves as the track. While null, nothing is drawn and drags are ignored.
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::BottomToTop;
  float value_ = 0.0f;
  float size_ = 0.2f;
  // Above 1, the number of evenly spaced values including both ends; otherwise the value is
  // continuous.
  int numberOfSteps_ = 0;
  ScrollEvent onValueChanged_;
  // Grab point relative to the handle's center, reset at the start of each drag.
  Vector2 offset_;
};

}  // namespace engine
