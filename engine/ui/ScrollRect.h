#pragma once
// A scroll view: the content rectangle moves inside the viewport (the own rectangle when none).
// Dragging moves the content with the pointer; past the edges an elastic view gives way with a
// rubber-band resistance and springs back, a clamped one stops, an unrestricted one lets go.
// After a drag the content keeps its speed, decaying by decelerationRate per second (inertia).
// All of it is stepped in LateUpdate with unscaled time. normalizedPosition is 0..1 per axis
// (0 = left / bottom edge of the content in view); scrollbars follow it and drive it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  NZ_COMPONENT(ScrollRect, Behaviour)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = UiEvent<Vector2>;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  Scrollbar* horizontalScrollbar() const;
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const;
  void SetVerticalScrollbar(Scrollbar* s);
  ScrollRectEvent& onValueChanged() { return onValueChanged_; }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  // The viewport's rectangle (own rectangle without a viewport), and the content's bounds in it.
  RectTransform* viewRect() const;
  Rect viewBounds() const;
  Rect contentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds();
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionAxis(float value, int axis);
  float NormalizedAxis(int axis) const;
  void UpdateScrollbars(const Vector2& offset);
  void BindScrollbars();
  void UnbindScrollbars();
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  ScrollRectEvent onValueChanged_;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Rect viewBounds_;
  Rect contentBounds_;
  Vector2 prevPosition_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  bool hasPrev_ = false;
  Subscription hMoved_, vMoved_;
  Ref<Scrollbar> hBound_, vBound_;
};

}  // namespace engine
