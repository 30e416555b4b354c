/*
 * Turns a screen point into a ray, meets that ray with a rectangle's plane and carries the hit
 * into local space for a containment test, each query building on the one before. Rays pass
 * through a per-thread chain of memos, so repeated queries for one point and camera share a single
 * ray. The world-to-screen direction uses no memo.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
thread_local RectTransformUtility::RayMemo* g_rayMemo = nullptr;
}  // namespace

// outer_ takes the current memo before the body replaces it, and the destructor puts it back.
// Memos must therefore end in reverse order of creation, on the thread that made them.
RectTransformUtility::RayMemo::RayMemo(const Vector2& screenPoint)
    : x_(screenPoint.x), y_(screenPoint.y), outer_(g_rayMemo) {
  g_rayMemo = this;
}

RectTransformUtility::RayMemo::~RayMemo() { g_rayMemo = outer_; }

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
  if (!camera) return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3(0, 0, 1));
  RayMemo* memo = g_rayMemo;
  // Exact: the memo stands only for the very point it was made for.
  if (!memo || memo->x_ != screenPoint.x || memo->y_ != screenPoint.y)
    return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  // A memo holds the ray of one camera at a time; asking with another camera overwrites it.
  if (memo->camera_ != camera) {
    memo->ray_ = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    memo->camera_ = camera;
  }
  return memo->ray_;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  worldPoint = Vector3();
  Ray ray = ScreenPointToRay(camera, screenPoint);
  Vector3 normal = rect.rotation() * Vector3(0, 0, -1);
  Vector3 origin = rect.position();
  float denom = Vector3::Dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  // The sign of the normal cancels out, so a rectangle is hit from either side. A ray from z =
  // -100 along +z towards a plane at z = 0 gives -100 / -1, so t = 100.
  float t = Vector3::Dot(origin - ray.origin, normal) / denom;
  if (t < 0.0f) return false;
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = Vector2();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 local = rect.WorldToLocalPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return Vector2(worldPoint.x, worldPoint.y);
  Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return Vector2(s.x, s.y);
}

}  // namespace engine
