/*
 * Moves a content rectangle within a view, driven by pointer drags, leftover velocity, an elastic
 * spring and scrollbar values. The drag handlers place the content directly, while LateUpdate
 * rebuilds the layout, steps spring and inertia, samples the drag speed and then reports changes
 * to scrollbars and listeners. These steps share viewBounds_ and contentBounds_, both in the
 * view's local space, so UpdateBounds has to run after a move and before CalculateOffset reads
 * them. Scrollbar subscriptions are made while the component is enabled and dropped in OnDisable.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

NZ_DEFINE_COMPONENT(ScrollRect) {
  t.Field("m_Content", &ScrollRect::content_)
      .Field("m_Horizontal", &ScrollRect::horizontal_)
      .Field("m_Vertical", &ScrollRect::vertical_)
      .Field("m_MovementType", &ScrollRect::movementType_)
      .Field("m_Elasticity", &ScrollRect::elasticity_)
      .Field("m_Inertia", &ScrollRect::inertia_)
      .Field("m_DecelerationRate", &ScrollRect::decelerationRate_)
      .Field("m_ScrollSensitivity", &ScrollRect::scrollSensitivity_)
      .Field("m_Viewport", &ScrollRect::viewport_)
      .Field("m_HorizontalScrollbar", &ScrollRect::horizontalScrollbar_)
      .Field("m_VerticalScrollbar", &ScrollRect::verticalScrollbar_)
      .Field("m_OnValueChanged", &ScrollRect::onValueChanged_);
}

namespace {
bool Same(const Rect& a, const Rect& b) { return a == b; }
// Exact, with no tolerance: even a tiny move counts as a change in LateUpdate.
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

Scrollbar* ScrollRect::horizontalScrollbar() const { return horizontalScrollbar_.get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return verticalScrollbar_.get(); }

// Both bars are released and bound again, since BindScrollbars handles the pair. While the
// component is inactive only the reference is stored, and OnEnable does the binding.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  UnbindScrollbars();
  horizontalScrollbar_ = Ref<Scrollbar>(s);
  if (isActiveAndEnabled()) BindScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  UnbindScrollbars();
  verticalScrollbar_ = Ref<Scrollbar>(s);
  if (isActiveAndEnabled()) BindScrollbars();
}

// The result can be null when the own transform is not a rectangle, so callers test it.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return SceneObject::As<RectTransform>(&transform());
}

// Refreshes both cached bounds. The content's corners travel through world space, so its scale and
// rotation count, and the result is the axis-aligned box around them in the view. Without content
// or view the content bounds become empty.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  viewBounds_ = view ? view->rect() : Rect();
  RectTransform* c = content_.get();
  if (!c || !view) {
    contentBounds_ = Rect();
    return;
  }
  auto corners = c->worldCorners();
  Vector2 min, max;
  for (int i = 0; i < 4; ++i) {
    Vector3 p = view->InverseTransformPoint(corners[static_cast<std::size_t>(i)]);
    if (i == 0) {
      min = max = Vector2(p.x, p.y);
    } else {
      min = Vector2::Min(min, Vector2(p.x, p.y));
      max = Vector2::Max(max, Vector2(p.x, p.y));
    }
  }
  Vector2 size = max - min;
  Vector2 center = (min + max) * 0.5f;
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vector2 viewSize = viewBounds_.size();
  Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    // Keeps the pivot's edge in place while padding. Content at y 60..100 with pivot y 1 in a view
    // 0..100 has an excess of 60, so the center drops from 80 to 50 and the box becomes 0..100,
    // which leaves nothing to correct.
    float excess = viewSize[a] - size[a];
    if (excess > 0) {
      center[a] -= excess * (pivot[a] - 0.5f);
      size[a] = viewSize[a];
    }
  }
  contentBounds_ = Rect(center - size * 0.5f, size);
}

Rect ScrollRect::viewBounds() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return viewBounds_;
}

Rect ScrollRect::contentBounds() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return contentBounds_;
}

// Finds the correction that brings the content back over the view once it has moved by `delta`;
// zero means no gap. With a view 0..100 and content -50..150, a delta of 70 puts the content's
// left edge at 20, so the offset is -20. UpdateBounds pads content to at least the view's size, so
// beyond rounding only one side of an axis can show a gap. A locked axis reports zero.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min(), max = contentBounds_.max();
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = viewBounds_.xMax() - max.x;
    float minOffset = viewBounds_.xMin() - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = viewBounds_.yMax() - max.y;
    float minOffset = viewBounds_.yMin() - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Tells how much of an overstretch is let through. The result grows ever more slowly and stays
// below viewSize: with a view of 100, an overstretch of 100 gives (1 - 1 / 1.55) * 100, about
// 35.5. The sign follows the overstretch.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// A locked axis keeps its current coordinate whatever the caller asks for. The bounds are measured
// again only when the content really moves.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (!Same(position, current)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::NormalizedAxis(int axis) const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
  float viewMin = viewBounds_.min()[axis], contentMin = contentBounds_.min()[axis];
  // With nothing hidden the division below would have a zero divisor, so the answer snaps to one
  // end.
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
  // Content -50..150 in a view 0..100 gives 50 / 100 = 0.5. The result is not clamped, so
  // overstretched content reads below 0 or above 1.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  // The content's size must be settled before the hidden length is taken from it.
  LayoutRebuilder::Rebuild(*c);
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // Where the content's lower edge has to lie. For a view 0..100 and content 200 long, 0.25 hides
  // 100 * 0.25 below the view, so the edge goes to -25; the local position then shifts by the
  // distance from the present edge.
  float contentBoundsMin = viewBounds_.min()[axis] - value * hidden;
  Vector3 local = c->localPosition();
  float newLocal = local[axis] + contentBoundsMin - contentBounds_.min()[axis];
  // Shifts of 0.01 or less are ignored. A real one also stops this axis, or inertia would carry
  // the content away from the requested place.
  if (std::fabs(local[axis] - newLocal) > 0.01f) {
    local[axis] = newLocal;
    c->SetLocalPosition(local);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2(NormalizedAxis(0), NormalizedAxis(1)); }
void ScrollRect::SetNormalizedPosition(const Vector2& v) {
  SetNormalizedPositionAxis(v.x, 0);
  SetNormalizedPositionAxis(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

// Pressing the left button halts coasting content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2();
  if (RectTransform* view = viewRect())
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
  // Cursor and content start are stored as a pair, so OnDrag works out an absolute position from
  // them and no error builds up from event to event.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  RectTransform* view = viewRect();
  Vector2 local;
  if (!view ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The bounds describe the content where it is now, so the offset is asked for the move from
  // there, not from the drag's start.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has already pulled the position back to the edge; this gives part of it back.
    // Dragged 100 past the edge of a view 100 wide, the offset is -100 and the content ends about
    // 35.5 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept, and LateUpdate goes on from it.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  // Layout comes before measuring, so that the bounds reflect the content's final size for this
  // frame.
  LayoutRebuilder::Rebuild(*c);
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2());
  // Skipped during a drag, when no time has passed, and when the content is at rest inside its
  // limits.
  if (!dragging_ && dt > 0 && (!Same(offset, Vector2()) || !Same(velocity_, Vector2()))) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // Chosen per axis: one can spring back while the other still coasts. SmoothDamp takes the
      // speed in and hands it back, which carries the motion over to the next frame.
      if (movementType_ == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        float current = c->anchoredPosition()[a];
        position[a] = Mathf::SmoothDamp(current, current + offset[a], speed, elasticity_, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[a] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135 a speed of
        // 1000 is 135 after one second, however many steps that took. Speeds under 1 unit per
        // second count as stopped.
        velocity_[a] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    // Corrected before the position is applied, so a clamped view never shows the overshoot of a
    // fast coast. This also pulls in content that was already out of place.
    if (movementType_ == MovementType::Clamped) {
      Vector2 o = CalculateOffset(position - c->anchoredPosition());
      position += o;
    }
    SetContentAnchoredPosition(position);
  }
  // Blends the drag speed into the velocity kept for release: a frame of 0.02 s contributes a
  // fifth, one of 0.1 s or more replaces it. It has to run before prevPosition_ is updated below.
  // Holding the pointer still feeds in zeros, so the speed fades.
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::LerpUnclamped(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
  }
  // hasPrev_ is cleared in OnEnable, which forces one report after each enabling even if nothing
  // moved.
  if (!hasPrev_ || !Same(viewBounds_, prevViewBounds_) || !Same(contentBounds_, prevContentBounds_) ||
      !Same(c->anchoredPosition(), prevPosition_)) {
    UpdateScrollbars(offset);
    onValueChanged_.Invoke(normalizedPosition());
    hasPrev_ = true;
    // Stored after the listeners ran, so a scroll they make through this component is part of the
    // snapshot.
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
  }
}

// The handle shows the visible share of the content and shrinks while overstretched: a view of 100
// over content of 200 gives 0.5, and 0.4 with an offset of 20. Values are set without notifying,
// because the bars' event would come back here as a scroll request and could stop the motion.
void ScrollRect::UpdateScrollbars(const Vector2& offset) {
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    float w = contentBounds_.width;
    h->SetSize(w > 0 ? std::clamp((viewBounds_.width - std::fabs(offset.x)) / w, 0.0f, 1.0f) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    float hgt = contentBounds_.height;
    v->SetSize(hgt > 0 ? std::clamp((viewBounds_.height - std::fabs(offset.y)) / hgt, 0.0f, 1.0f) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

void ScrollRect::BindScrollbars() {
  // The callbacks hold a Ref rather than `this` and look it up on each call, so one that arrives
  // when the component is gone does nothing.
  Ref<ScrollRect> self(this);
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    hBound_ = Ref<Scrollbar>(h);
    hMoved_ = h->onValueChanged().Subscribe([self](float v) {
      if (ScrollRect* s = self.get()) s->SetHorizontalNormalizedPosition(v);
    });
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    vBound_ = Ref<Scrollbar>(v);
    vMoved_ = v->onValueChanged().Subscribe([self](float value) {
      if (ScrollRect* s = self.get()) s->SetVerticalNormalizedPosition(value);
    });
  }
}

void ScrollRect::UnbindScrollbars() {
  hMoved_.Reset();
  vMoved_.Reset();
  hBound_ = nullptr;
  vBound_ = nullptr;
}

void ScrollRect::OnEnable() {
  BindScrollbars();
  hasPrev_ = false;
}

// Clearing drag and velocity keeps an interrupted scroll from resuming when the view is enabled
// again.
void ScrollRect::OnDisable() {
  UnbindScrollbars();
  dragging_ = false;
  velocity_ = Vector2();
}

}  // namespace engine
