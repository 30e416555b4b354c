#pragma once
// Implemented by components that react when the pointer goes down on something that may be dragged.
namespace engine {

class PointerEventData;

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
