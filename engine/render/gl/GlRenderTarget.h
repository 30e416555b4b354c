#pragma once
// An offscreen framebuffer: an RGBA8 colour texture with a depth buffer, or a depth texture alone
// (for shadow maps, compared on sampling); or the window's own framebuffer.
#include <cstdint>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine {

class GlRenderTarget {
 public:
  enum class Kind { ColorDepth, DepthOnly };

  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the buffers when the size or kind differs; false (logged) when incomplete.
  bool Ensure(GlApi& gl, int width, int height, Kind kind = Kind::ColorDepth);
  // Stands for the window's framebuffer (which must have a depth buffer) of this size.
  void UseWindow(GlApi& gl, int width, int height);
  void Release();
  void Bind();
  bool valid() const { return fbo_ != 0 || window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint colorTexture() const { return color_; }
  GLuint depthTexture() const { return depthTexture_; }

  // RGBA8 rows, bottom row first (the CPU images' order), into `out` (resized).
  void ReadPixels(std::vector<std::uint8_t>& out);
  // Replaces the colour buffer with CPU pixels of the same size.
  void WritePixels(const std::vector<std::uint8_t>& rgba);

 private:
  GlApi* gl_ = nullptr;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, depthTexture_ = 0;
  int width_ = 0, height_ = 0;
  Kind kind_ = Kind::ColorDepth;
  bool window_ = false;
};

}  // namespace engine
