#pragma once
// An interface canvas. A root canvas in camera space sits planeDistance in front of its (normally
// orthographic) interface camera, facing it, and is sized screen size / scale factor in its own
// units, scaled to fill the camera's view. Without a camera (or in overlay mode) one canvas unit is
// scaleFactor pixels, with the canvas centred on the screen. World-space canvases are left as placed.
//
// Draw order: each root canvas, and each nested canvas with overrideSorting, draws as one batch at
// its sortingOrder; lower orders first, equal orders in hierarchy order. Nested canvases without
// overrideSorting draw inside their parent's batch.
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
};

}  // namespace engine
