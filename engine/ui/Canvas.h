#pragma once
// An interface canvas. A root canvas in camera space sits planeDistance in front of its (normally
// orthographic) interface camera, facing it, and is sized screen size / scale factor in its own
// units, scaled to fill the camera's view. Without a camera (or in overlay mode) one canvas unit is
// scaleFactor pixels, with the canvas centred on the screen. World-space canvases are left as placed.
//
// Draw order: each root canvas, and each nested canvas with overrideSorting, draws as one batch at
// its sortingOrder; lower orders first, equal orders in hierarchy order. Nested canvases without
// overrideSorting draw inside their parent's batch.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Behaviour {
  NZ_COMPONENT(Canvas, Behaviour)

 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { UiChanges::Set(overrideSorting_, on); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { UiChanges::Set(sortingOrder_, order); }
  // The order this canvas's content draws at: its own when it is a root or overrides sorting, else
  // its parent canvas's.
  int renderOrder() const;
  // The nearest canvas, self included, whose order applies to this canvas's content.
  Canvas* sortingCanvas() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The enclosing canvas (active and enabled), or null.
  Canvas* parentCanvas() const;

  // The root canvas's scale factor (from its scaler, else the canvas's own).
  float scaleFactor() const;
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const;
  // Pixel size of the screen (or camera viewport) the root canvas covers.
  Vector2 screenSize() const;
  // The camera for screen <-> world conversions: null in overlay mode.
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Sizes and places this root canvas for its screen and camera.
  void UpdateRootLayout();
  // The same, skipped while nothing it reads has changed since a placement that left the canvas
  // exactly where it belongs (the interface places its roots before input and before drawing;
  // between the two only the camera normally moves).
  void PlaceRoot();
  // Lays out every canvas now (normally done each frame before input and before drawing).
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;

  // What the last settled placement read that the interface's layout count does not cover: the
  // camera's plain fields and pose stamp, the screen, the canvas's own stamp, and the hierarchy
  // above a plain parent. The layout count covers this canvas's, its scaler's and its
  // rectangle's settings and its interface tree.
  struct Placement {
    bool valid = false;
    bool orthographic = false;
    RenderMode mode = RenderMode::ScreenSpaceCamera;
    int screenWidth = 0, screenHeight = 0;
    int targetWidth = 0, targetHeight = 0;
    std::uint32_t components = 0;
    // Float settings by their bits: an exact compare (0 and -0 place differently).
    std::uint32_t dpi = 0, fieldOfView = 0, orthographicSize = 0, planeDistance = 0, scaleFactor = 0;
    std::uint32_t viewport[4] = {};
    const void* camera = nullptr;
    const void* target = nullptr;
    std::uint64_t layout = 0, stamp = 0, cameraStamp = 0;
    std::uint64_t paths = 0, activity = 0;  // below a plain transform only
    bool operator==(const Placement&) const = default;
  };
  Placement ReadPlacement() const;
  // UpdateRootLayout's work; true when the canvas reads back exactly what was asked of it.
  bool Place();
  Placement placed_;
};

}  // namespace engine
