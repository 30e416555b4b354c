#pragma once
// The window renderer's image-shader passes: a camera's part of the picture is copied aside and
// drawn back over itself through the pass of the material's image shader (the same formula as
// the CPU's Graphics::Blit with that material).
#include "engine/core/Rect.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"

namespace engine {

class Material;

class GlImageEffects {
 public:
  explicit GlImageEffects(GlContext& context) : ctx_(context) {}
  ~GlImageEffects();
  GlImageEffects(const GlImageEffects&) = delete;
  GlImageEffects& operator=(const GlImageEffects&) = delete;

  // Reworks `viewport` of `target` through `material`; false (nothing drawn) when its shader is
  // no image shader or the pass cannot be built.
  bool Apply(GlRenderTarget& target, const Rect& viewport, const Material& material);
  void Release();

 private:
  bool Ensure();

  GlContext& ctx_;
  GlRenderTarget copy_;
  GlProgram grey_;
  GLuint vao_ = 0;
  bool failed_ = false;
};

}  // namespace engine
