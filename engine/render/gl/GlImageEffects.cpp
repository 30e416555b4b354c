/*
 * Applies a grey-scale pass to a rectangle of a render target, in place. Apply checks the
 * material's shader, has Ensure build the program on first use, copies the rectangle into a second
 * target and draws it back through the shader. The detour is needed because reading a texture
 * while drawing into it is undefined in OpenGL.
 */
#include "engine/render/gl/GlImageEffects.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// One triangle over the whole viewport, made from the vertex number alone.
const char* kFullViewVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blends each colour towards its brightness and keeps alpha. Pure red has brightness 0.299, so an
// amount of 0.5 gives about (0.65, 0.15, 0.15).
const char* kGreyFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uSize;
uniform float uAmount;
out vec4 fragColor;
void main() {
  vec4 c = texture(uSource, gl_FragCoord.xy / uSize);
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(lum), uAmount), c.a);
}
)";

}  // namespace

GlImageEffects::~GlImageEffects() { Release(); }

void GlImageEffects::Release() {
  if (vao_) ctx_.gl.DeleteVertexArrays(1, &vao_);
  vao_ = 0;
  grey_.Release();
  copy_.Release();
}

bool GlImageEffects::Ensure() {
  // A failed build is remembered, so it is not tried again on each frame.
  if (failed_) return false;
  if (grey_.valid()) return true;
  if (!grey_.Build(ctx_.gl, "grey-scale", kFullViewVertex, kGreyFragment, {})) {
    failed_ = true;
    return false;
  }
  // The pass has no vertex attributes, but the core profile refuses to draw without a vertex array
  // bound.
  ctx_.gl.GenVertexArrays(1, &vao_);
  return true;
}

bool GlImageEffects::Apply(GlRenderTarget& target, const Rect& vp, const Material& material) {
  if (material.shader() != Graphics::kGreyScaleShader || !target.valid() || vp.width <= 0 || vp.height <= 0)
    return false;
  if (!Ensure()) return false;
  GlApi& gl = ctx_.gl;
  if (!copy_.Ensure(gl, target.width(), target.height())) return false;
  const GLint x0 = static_cast<GLint>(vp.x), y0 = static_cast<GLint>(vp.y);
  const GLint x1 = static_cast<GLint>(vp.xMax()), y1 = static_cast<GLint>(vp.yMax());
  // Copy the picture's part aside: read from the picture, draw into the copy.
  target.Bind();
  GLint pictureFbo = 0;
  // Bind does not hand out the framebuffer's name, so it is read back from GL to set separate read
  // and draw sides.
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &pictureFbo);
  copy_.Bind();
  GLint copyFbo = 0;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &copyFbo);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(pictureFbo));
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(copyFbo));
  // The scissor box would clip the blit as well as the draw.
  gl.Disable(GL_SCISSOR_TEST);
  gl.BlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Then draw the copy back through the pass.
  target.Bind();
  gl.Viewport(x0, y0, x1 - x0, y1 - y0);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_FALSE);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  grey_.Use();
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, copy_.colorTexture());
  grey_.Set("uSource", 0);
  // The full target size and not the viewport's: gl_FragCoord counts from the target's corner, and
  // the blit kept the same coordinates in the copy.
  grey_.Set("uSize", static_cast<float>(target.width()), static_cast<float>(target.height()));
  grey_.Set("uAmount", std::clamp(material.GetFloat("_LuminosityAmount"), 0.0f, 1.0f));
  gl.BindVertexArray(vao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
  // Blending was switched off for the pass; this puts back alpha blending and the full channel
  // mask.
  ctx_.ApplyBlend(BlendMode::Alpha);
  gl.DepthMask(GL_TRUE);
  gl.Check("an image effect");
  return true;
}

}  // namespace engine
