#pragma once
// Implemented by components that react when the pointer that went down on it is released.
namespace engine {

class PointerEventData;

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
