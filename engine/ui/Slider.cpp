/*
 * Keeps one number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. The value and range setters and the pointer input meet in Set, which clamps, stores,
 * redraws and then notifies. A pointer position gets there as a fraction of the parent rectangle,
 * through SetNormalizedValue. Enabling clamps the stored value without an event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

NZ_DEFINE_COMPONENT(Slider) {
  t.Field("m_FillRect", &Slider::fillRect_)
      .Field("m_HandleRect", &Slider::handleRect_)
      .Field("m_Direction", &Slider::direction_)
      .Field("m_MinValue", &Slider::minValue_)
      .Field("m_MaxValue", &Slider::maxValue_)
      .Field("m_WholeNumbers", &Slider::wholeNumbers_)
      .Field("m_Value", &Slider::value_)
      .Field("m_OnValueChanged", &Slider::onValueChanged_)
      .Method("SetValue", &Slider::SetValue);
}

int Slider::axis() const {
  return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}
bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::Clamped(float v) const {
  // std::clamp needs its low bound first, so min and max are sorted here and may be set in either
  // order.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool notify) {
  float nv = Clamped(v);
  // An unchanged value neither redraws nor notifies, so a listener that sets the same value again
  // ends here.
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Needed even when the value stays: at 5 in 0 to 10, raising max to 20 moves the fraction from
  // 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  // Turning the flag on rounds the stored value and reports a change; turning it off does not
  // bring the fraction back.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* f = fillRect_.get()) {
    Vector2 min = f->anchorMin(), max = f->anchorMax();
    if (reversed()) {
      // At a fraction of 0.25 a reversed fill spans 0.75 to 1 and the handle sits at 0.75; the
      // other axis keeps its anchors.
      min[a] = 1.0f - n;
      max[a] = 1.0f;
    } else {
      min[a] = 0.0f;
      max[a] = n;
    }
    f->SetAnchors(min, max);
  }
  if (RectTransform* h = handleRect_.get()) {
    Vector2 min = h->anchorMin(), max = h->anchorMax();
    min[a] = max[a] = reversed() ? 1.0f - n : n;
    h->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The handle's parent is the track; the fill's parent serves when no handle is set.
  RectTransform* click = handleRect_ ? handleRect_->parentRect() : (fillRect_ ? fillRect_->parentRect() : nullptr);
  if (!click) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*click, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  int a = axis();
  Rect r = click->rect();
  if (r.size()[a] <= 0) return;
  // On a track from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed;
  // positions past the ends stick to them.
  float n = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base handler runs before the checks, so it also gets presses that do not move the slider.
  Selectable::OnPointerDown(eventData);
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
