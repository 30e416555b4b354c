#pragma once
// Implemented by components that react when the drag ends.
namespace engine {

class PointerEventData;

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
