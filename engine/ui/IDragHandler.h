#pragma once
// Implemented by components that react when the pointer moves while dragging it.
namespace engine {

class PointerEventData;

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
