#pragma once
// Implemented by components that react when the pointer starts dragging it.
namespace engine {

class PointerEventData;

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
