/*
 * Converts points between world, viewport and screen space for a camera, and finds the cameras
 * that are in use. Screen conversions pass through viewport space, where pixelRect supplies the
 * pixel area of the target texture or the screen. World conversions combine the transform's
 * position and rotation with the projection settings. Cameras register with the render system on
 * waking, and both main and allCameras start from that registry.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

NZ_DEFINE_COMPONENT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

// The render phase runs only once something needs it; every camera does.
void Camera::Awake() { RenderSystem::Get().AddCamera(*this); }

void Camera::Render() { RenderSystem::Get().RenderCamera(*this); }

Camera* Camera::main() {
  // Every camera registers with the render system, so the main one is among those: with a single
  // candidate there is no need to search the scenes (thousands of objects); with several, the
  // first in hierarchy order wins, as the search finds it.
  Engine* engine = Engine::Current();
  RenderSystem* render = engine ? engine->FindSystem<RenderSystem>() : nullptr;
  if (!render) return nullptr;  // no camera ever woke
  Camera* only = nullptr;
  int candidates = 0;
  for (auto& r : render->registeredCameras()) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled() || !c->gameObject().CompareTag("MainCamera")) continue;
    // GetComponent yields one camera per object, so a further camera on the same object is not a
    // candidate. This keeps the shortcut in line with the search below, which uses the same call.
    if (c->gameObject().GetComponent<Camera>() != c) continue;
    only = c;
    ++candidates;
  }
  if (candidates <= 1) return only;
  for (SceneObject* o : SceneObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  allCameras(out);
  return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  RenderSystem::Get().cameras(out);
  // The registry also holds disabled and inactive cameras, so they are dropped before sorting.
  out.erase(std::remove_if(out.begin(), out.end(), [](Camera* c) { return !c->isActiveAndEnabled(); }), out.end());
  // Instance ids are unique, so this order is total and a plain sort gives the stable one.
  std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->InstanceId() < b->InstanceId();
  });
}

// Scales the normalised rect to pixels: (0.5, 0, 0.5, 1) on a 1440x2560 target gives x 720, y 0,
// width 720, height 2560.
Rect Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

// At least 1, so aspect never divides by zero even when the viewport is empty.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The height is fixed and the width follows the aspect: size 5 at aspect 0.5 shows 5 units
    // across and 10 up.
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Uses unit scale in place of the object's own, so scaling a camera's object does not distort
  // its view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3(1, 1, 1)).inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  float w = clip.w;
  // Keeps the division defined for a point level with a perspective camera, where w reaches 0.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  // x and y go from -1..1 to 0..1, but z stays the view distance rather than clip depth.
  // ViewportToWorldPoint needs that distance to reverse the conversion; it is negative behind the
  // camera.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

// Undoes ViewportToScreenPoint and leaves z, the distance, unchanged.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return Vector3((s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // A point on the view ray at distance z along the camera's forward axis.
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = Vector3(nx * orthographicSize * aspect(), ny * orthographicSize, v.z);
  } else {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // The visible area grows with distance. At 60 degrees tanHalf is about 0.577, so the top edge
    // at z = 10 lies 5.77 units above the axis. At z = 0 every viewport point falls on the
    // camera's position.
    view = Vector3(nx * tanHalf * aspect() * v.z, ny * tanHalf * v.z, v.z);
  }
  const Transform& t = transform();
  // Leaves scale out, matching worldToCameraMatrix.
  return t.position() + t.rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// The ray starts on the near plane, not at the camera. Building it from two points serves both
// projections: orthographic rays come out parallel, perspective ones spread.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
  Vector3 farPoint = ViewportToWorldPoint(Vector3(v.x, v.y, farClipPlane));
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
