#pragma once
// Conversions between screen points (pixels, origin bottom-left) and interface rectangles through
// the interface camera. A null camera means an overlay canvas: screen pixels are world units.
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // While one lives (on this thread), the camera ray through its screen point is worked out once
  // and handed out again: a hit test asks for it for every element it tries, and nothing moves a
  // camera in the middle of one. Scopes nest.
  class RayMemo {
   public:
    explicit RayMemo(const Vector2& screenPoint);
    ~RayMemo();
    RayMemo(const RayMemo&) = delete;
    RayMemo& operator=(const RayMemo&) = delete;

   private:
    friend class RectTransformUtility;
    float x_, y_;
    const Camera* camera_ = nullptr;
    Ray ray_;
    RayMemo* outer_;
  };

  // The ray through a screen point: the camera's, or straight along +z for no camera.
  static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
  // Where the ray through the screen point meets the rectangle's plane; false when it misses
  // (parallel, or the plane lies behind the camera).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // The same point in the rectangle's local space (relative to its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  // True when the screen point falls inside the rectangle (min edges in, max edges out).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
