/*
 * Maps a value and a size to anchors on a handle, and maps pointer drags over the handle's parent
 * back to a value. Setters and drags change the value through Set, which clamps, snaps, moves the
 * handle and notifies on request. OnBeginDrag records where the handle was grabbed, and OnDrag
 * relies on it.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

NZ_DEFINE_COMPONENT(Scrollbar) {
  t.Field("m_HandleRect", &Scrollbar::handleRect_)
      .Field("m_Direction", &Scrollbar::direction_)
      .Field("m_Value", &Scrollbar::value_)
      .Field("m_Size", &Scrollbar::size_)
      .Field("m_NumberOfSteps", &Scrollbar::numberOfSteps_)
      .Field("m_OnValueChanged", &Scrollbar::onValueChanged_)
      .Method("SetValue", &Scrollbar::SetValue);
}

int Scrollbar::axis() const {
  return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}
bool Scrollbar::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

// N steps leave N - 1 gaps: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. A count of 0 or 1
// leaves the value continuous.
float Scrollbar::Stepped(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps_ > 1) {
    float steps = static_cast<float>(numberOfSteps_ - 1);
    v = Mathf::Round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  float nv = Stepped(v);
  // An unchanged value ends here, without an event, so repeated drag events within one step stay
  // silent.
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  numberOfSteps_ = n;
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  handleRect_ = Ref<RectTransform>(handle);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect_.get();
  if (!h) return;
  // The handle travels over what its own size leaves free: value 0.25 and size 0.2 give 0.2..0.4,
  // mirrored to 0.6..0.8 when reversed.
  float lo = value_ * (1.0f - size_);
  float hi = lo + size_;
  if (reversed()) {
    float a = 1.0f - hi, b = 1.0f - lo;
    lo = a;
    hi = b;
  }
  Vector2 min(0, 0), max(1, 1);
  min[axis()] = lo;
  max[axis()] = hi;
  h->SetAnchors(min, max);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Written directly rather than through Set, so tidying a stored value raises no event.
  value_ = Stepped(value_);
  UpdateVisuals();
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // Stays zero when the press missed the handle; OnDrag then centers the handle on the pointer.
  offset_ = Vector2();
  RectTransform* h = handleRect_.get();
  if (!h || !IsActive() || !IsInteractable()) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(*h, eventData.pointerPressRaycast.screenPosition,
                                                         eventData.enterEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, eventData.pointerPressRaycast.screenPosition,
                                                               eventData.enterEventCamera(), local))
    offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  RectTransform* h = handleRect_.get();
  RectTransform* track = h ? h->parentRect() : nullptr;
  if (!track || !IsActive() || !IsInteractable()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  int a = axis();
  Rect r = track->rect();
  float remaining = r.size()[a] * (1.0f - size_);
  // A handle as long as its track has nowhere to go, and the division below needs a positive
  // length.
  if (remaining <= 0) return;
  // On a track 0..100 with size 0.2, a pointer at 60 grabbed 5 off center gives 60 - 5 - 10 = 45,
  // and 45 / 80 = 0.5625. Set clamps drags past the ends.
  float handleStart = local[a] - offset_[a] - r.min()[a] - r.size()[a] * size_ * 0.5f;
  float v = handleStart / remaining;
  Set(reversed() ? 1.0f - v : v, true);
}

}  // namespace engine
