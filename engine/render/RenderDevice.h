#pragma once
// What draws the scene: the null device in headless runs, an SDL2 + OpenGL device in a window.
// The render phase hands it each camera in depth order; immediate-mode blocks aimed at the
// screen (no render texture active) also go to it. Render textures are always CPU images.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/ImmediateContext.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Camera;
class ImageEffect;
class Material;
class RenderTexture;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual const char* name() const = 0;
  virtual void BeginFrame() {}
  // Draws what `camera` sees into its target texture, or the screen without one.
  virtual void RenderCamera(Camera& camera) = 0;
  virtual void EndFrame() {}
  virtual void DrawImmediateToScreen(const std::vector<ImmediateVertex>& vertices, int mode, const Matrix4x4& mvp,
                                     Material* material) {
    (void)vertices;
    (void)mode;
    (void)mvp;
    (void)material;
  }
  // Passes the picture `camera` just drew through its image effects, in order. Here: the CPU
  // picture of a camera with a target texture; a screen the device draws does it on its side.
  virtual void ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects);
  virtual void ClearScreen(const Color& color) { (void)color; }
  // Whether the device draws the interface; the interface then hands it its draw list each frame
  // before the cameras are drawn.
  virtual bool WantsUiDrawList() const { return false; }
  virtual void SetUiDrawList(UiDrawList list) { (void)list; }
  // Copies the last presented screen image into `out` (resized); false when there is none.
  virtual bool CaptureScreen(RenderTexture& out) {
    (void)out;
    return false;
  }
};

}  // namespace engine
