#pragma once
// A component that decides, per screen point, whether the graphic it sits on (or below) takes a hit.
#include "engine/core/Vector2.h"

namespace engine {

class Camera;

class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const = 0;
};

}  // namespace engine
