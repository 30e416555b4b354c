/*
 * Moves an interface element by the pointer's travel during a drag and snaps it to a side of its
 * parent when the drag ends. Start and OnEndDrag both go through AdhereEdge, which picks the
 * target and starts Move to place the element and report the side. The cached rectangle and canvas
 * are shared by these steps.
 */
#include "base/FloatingGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

NZ_DEFINE_COMPONENT(FloatingGraphic) { t.Field("offset", &FloatingGraphic::offset); }

engine::RectTransform* FloatingGraphic::rectTransform() {
  if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
  return _rectTransform.get();
}

void FloatingGraphic::Start() {
  _canvas = transform().root()->gameObject().GetComponent<engine::Canvas>();
  AdhereEdge();
}

// Nothing to prepare, since OnDrag adds up per-event deltas.
void FloatingGraphic::OnBeginDrag(engine::PointerEventData&) {}

void FloatingGraphic::OnDrag(engine::PointerEventData& eventData) {
  engine::RectTransform* rt = rectTransform();
  if (!rt || eventData.delta.sqrMagnitude() == 0.0f) return;
  // The pointer moves in screen pixels; the element in canvas units.
  const float scale = _canvas ? _canvas->scaleFactor() : 1.0f;
  // At scale 2, a 10-pixel move shifts the element 5 units.
  rt->SetAnchoredPosition(rt->anchoredPosition() + eventData.delta / scale);
}

void FloatingGraphic::OnEndDrag(engine::PointerEventData&) { AdhereEdge(); }

void FloatingGraphic::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  if (OnPotentialDrag) OnPotentialDrag(eventData);
}

void FloatingGraphic::AdhereEdge() {
  engine::RectTransform* rt = rectTransform();
  engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  const float w = parent->rect().width;
  const float h = parent->rect().height;
  const Vector2 at = rt->anchoredPosition();
  // Positions count from the parent's centre. Offsets are added, so a positive x moves the left
  // dock inward but a positive z moves the right dock outward.
  const Vector2 left(offset.x - w / 2, at.y), right(w / 2 + offset.z, at.y);
  const Vector2 up(at.x, h / 2 + offset.y), down(at.x, offset.w - h / 2);
  const bool toLeft = at.x <= 0;
  const bool toDown = at.y <= 0;
  const Vector2 horizontal = toLeft ? left : right;
  const Vector2 vertical = toDown ? down : up;
  // In an 800 x 600 parent without offsets, (300, -250) is 100 from the right and 50 from the
  // bottom, so it docks at the bottom.
  if (Vector2::Distance(at, horizontal) <= Vector2::Distance(at, vertical)) {
    StartRoutine(Move(horizontal, toLeft ? OnAdhereLeft : OnAdhereRight));
  } else {
    StartRoutine(Move(vertical, toDown ? OnAdhereDown : OnAdhereUp));
  }
}

engine::Routine FloatingGraphic::Move(Vector2 target, AdhereCallback callback) {
  co_await engine::NextFrame();
  // Fetched after the wait, as the element may have changed meanwhile.
  engine::RectTransform* rt = rectTransform();
  if (!rt) co_return;
  rt->SetAnchoredPosition(target);
  if (callback) callback(*rt);
}
