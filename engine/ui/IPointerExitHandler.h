#pragma once
// Implemented by components that react when the pointer leaves it.
namespace engine {

class PointerEventData;

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
