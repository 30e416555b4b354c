#pragma once
// A camera: perspective or orthographic projection of the scene onto the screen (or its target
// texture). Screen points are in pixels with the origin at the bottom left; z of a screen point is
// the distance along the camera's forward axis. Cameras draw in the render phase in depth order;
// after each, the components of its object get OnPostRender with its target texture active.
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  NZ_COMPONENT(Camera, Behaviour)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras draw in increasing depth
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // normalised viewport
  Ref<RenderTexture> targetTexture;

  // The camera tagged "MainCamera" that is active and enabled, or null.
  static Camera* main();
  // Every active and enabled camera, in draw order (depth, then creation).
  static std::vector<Camera*> allCameras();
  // The same into `out` (cleared first).
  static void allCameras(std::vector<Camera*>& out);

  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;
  float aspect() const;

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // view space looks down +z

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Draws this camera now (outside the render phase) and delivers its OnPostRender.
  void Render();

  void Awake() override;
};

}  // namespace engine
