#pragma once
// Implemented by components that react when the pointer is pressed and released on it.
namespace engine {

class PointerEventData;

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
