/*
 * Extends Selectable with a bounded value that code or pointer input can change. The value and
 * range setters share the private Set, whose flag says whether listeners hear of the change. The
 * referenced rectangles hold no state of their own for the slider: their anchors are rewritten
 * from the value.
 */
#pragma once
// A slider: a value between min and max (whole numbers optional), shown by a fill rectangle and a
// handle; pressing or dragging along it sets the value; onValueChanged reports changes.
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  NZ_COMPONENT(Slider, Selectable)

 public:
  // Each name runs from the minimum's end to the maximum's end.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using SliderEvent = UiEvent<float>;

  float value() const;
  void SetValue(float v);
  // Still clamps and moves the rectangles; just the event is left out.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  // 0 gives min and 1 gives max: 0.25 in a range of 0 to 8 sets 2.
  void SetNormalizedValue(float v);
  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r);
  SliderEvent& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  // Index into a Vector2: 0 for x, 1 for y.
  int axis() const;
  bool reversed() const;

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  // Set compares against this exactly, so new writes should go through Clamped.
  float value_ = 0.0f;
  SliderEvent onValueChanged_;
};

}  // namespace engine
