#pragma once
// Makes an interface element draggable with a finger; let go, it docks at the nearest side of its
// parent's rectangle (a floating button that keeps to a screen edge).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"

namespace engine {
class Canvas;
class PointerEventData;
class RectTransform;
}  // namespace engine

class FloatingGraphic : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IInitializePotentialDragHandler {
  NZ_COMPONENT(FloatingGraphic, engine::Behaviour)

 public:
  using AdhereCallback = std::function<void(engine::RectTransform&)>;

  // Run once the element has docked at that side.
  AdhereCallback OnAdhereLeft;
  AdhereCallback OnAdhereRight;
  AdhereCallback OnAdhereUp;
  AdhereCallback OnAdhereDown;
  std::function<void(engine::PointerEventData&)> OnPotentialDrag;
  // Docking offsets: x the left side, y the top, z the right, w the bottom.
  engine::Vector4 offset{0, 0, 0, 0};

  // The element's rectangle (looked up once).
  engine::RectTransform* rectTransform();

  // Docks at the nearest side (a tie docks at the horizontal one) one frame later.
  void AdhereEdge();
  // Waits a frame, then puts the element at `target` and reports it.
  engine::Routine Move(engine::Vector2 target, AdhereCallback callback);

  void Start() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Canvas> _canvas;
};
