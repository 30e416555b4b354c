#pragma once
// The window renderer: draws each camera with OpenGL 3.3 into a picture of the screen's size, then
// the overlay canvases, immediate-mode labels and the frame-time overlay on top; the window shows
// it with Present. Once a frame has been presented to a window of the screen's size whose
// framebuffer has a depth buffer, the picture is drawn straight into the window (a full-screen
// copy less a frame); otherwise, or while the picture is kept for reading after the frame, it is
// drawn offscreen and copied. A camera with a target texture draws into a framebuffer that
// starts from the texture's CPU pixels and is read back into them afterwards, so CPU drawing and
// read-back behave as with the null device. Needs a current OpenGL 3.3 context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlImageEffects.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

class GlRenderDevice final : public RenderDevice {
 public:
  // Null (logged) when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderDevice> Create(GlApi::Loader loader);
  ~GlRenderDevice() override;

  const char* name() const override { return "opengl"; }
  void BeginFrame() override;
  void RenderCamera(Camera& camera) override;
  void EndFrame() override;
  void DrawImmediateToScreen(const std::vector<ImmediateVertex>& vertices, int mode, const Matrix4x4& mvp,
                             Material* material) override;
  void ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects) override;
  void ClearScreen(const Color& color) override;
  bool CaptureScreen(RenderTexture& out) override;
  bool WantsUiDrawList() const override { return true; }
  void SetUiDrawList(UiDrawList list) override { uiList_ = std::move(list); }

  // Copies the finished picture into the window's framebuffer, scaled to its size (nothing to copy
  // when it was drawn there).
  void Present(int windowWidth, int windowHeight);
  // Keeps drawing offscreen, so that the picture can still be read after the window has shown it.
  void KeepPicture(bool keep) { keepPicture_ = keep; }
  // Whether this frame is drawn straight into the window.
  bool drawsIntoWindow() const { return picture_ == &window_; }
  // The finished picture as opaque RGBA rows, bottom row first; false before the first frame.
  bool ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // Text drawn in a box at the top left over everything (the frame-time overlay); empty: none.
  void SetOverlayText(std::string text) { overlay_ = std::move(text); }
  GlSceneRenderer::Light& light() { return scene_.light(); }
  int framesRendered() const { return frames_; }
  // Waits until the GPU has done all it was given (for timing a frame).
  void Finish() { ctx_.gl.Finish(); }
  // Draw calls from the start to the end of the last finished frame.
  long long drawCallsLastFrame() const { return lastFrameDraws_; }

 private:
  GlRenderDevice();
  bool Init(GlApi::Loader loader);
  GlRenderTarget* TargetFor(RenderTexture& texture);
  void Clear(const Camera& camera, const Rect& viewport);

  GlContext ctx_;
  GlSceneRenderer scene_;
  // The camera being drawn's list, kept to reuse its storage.
  GlSceneRenderer::DrawList list_;
  GlUiRenderer ui_;
  GlImageEffects effects_;
  GlRenderTarget screen_;
  // The window's framebuffer, and the one of the two drawn into this frame.
  GlRenderTarget window_;
  GlRenderTarget* picture_ = &screen_;
  int windowWidth_ = 0, windowHeight_ = 0;
  // Whether the window's framebuffer has a depth buffer: unknown (-1) until first presented.
  int windowDepth_ = -1;
  bool keepPicture_ = false;
  struct TextureTarget {
    Ref<Object> owner;
    std::unique_ptr<GlRenderTarget> target;
  };
  std::unordered_map<std::uint64_t, TextureTarget> targets_;
  std::string overlay_;
  // The interface's draw list of the last render step.
  UiDrawList uiList_;
  int frames_ = 0;
  long long frameStartDraws_ = 0, lastFrameDraws_ = 0;
};

}  // namespace engine
