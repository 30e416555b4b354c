/*
 * Sets up and tears down the objects the window renderer shares on one context, and sets the state
 * for streamed draws. Create loads the function table first, since the rest calls through gl, then
 * builds the stream program and the texture, font and vertex objects. A draw picks its blending
 * with ApplyBlend and its program, transform and texture with UseStream.
 */
#include "engine/render/gl/GlContext.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

bool GlContext::Create(GlApi::Loader loader) {
  if (!gl.Load(loader)) return false;
  const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  Log::Info(std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
  if (!streamProgram.Build(gl, "interface", GlShaders::StreamVertex(), GlShaders::StreamFragment(),
                           {"aPos", "aUv", "aColor", "aLocal"}))
    return false;
  GlProgram& p = streamProgram;
  // The order of these names must match the field order of StreamUniforms; as the fields are all
  // GLint, a swap would still compile.
  streamUniforms = {p.Location("uMvp"),        p.Location("uTex"),        p.Location("uAlphaOnly"),
                    p.Location("uRound"),      p.Location("uFillMethod"), p.Location("uFillOrigin"),
                    p.Location("uFillAmount"), p.Location("uFillClockwise")};
  textures.Create(gl);
  fonts.Create(gl);
  stream.Create(gl);
  return gl.Check("creating the renderer");
}

void GlContext::Release() {
  if (!gl.loaded()) return;
  stream.Release();
  fonts.Release();
  textures.Release();
  streamProgram.Release();
}

void GlContext::ApplyBlend(BlendMode mode, std::uint8_t mask) {
  gl.ColorMask((mask & ColorWriteRed) != 0, (mask & ColorWriteGreen) != 0, (mask & ColorWriteBlue) != 0,
               (mask & ColorWriteAlpha) != 0);
  // Max and Min leave another equation behind, so the sum is restored before a mode is set.
  gl.BlendEquation(GL_FUNC_ADD);
  switch (mode) {
    case BlendMode::Opaque:
      gl.Disable(GL_BLEND);
      return;
    case BlendMode::Alpha:
      gl.Enable(GL_BLEND);
      // Alpha takes a source factor of one so that coverage builds up: 0.5 over 0.5 gives 0.5 +
      // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Additive:
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
      return;
    case BlendMode::Multiply:
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_DST_COLOR, GL_ZERO);
      return;
    case BlendMode::Erase:
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Max:
      gl.Enable(GL_BLEND);
      // GL ignores the factors for GL_MAX and GL_MIN, so source alpha does not weigh in.
      gl.BlendFunc(GL_ONE, GL_ONE);
      gl.BlendEquation(GL_MAX);
      return;
    case BlendMode::Min:
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_ONE, GL_ONE);
      gl.BlendEquation(GL_MIN);
      return;
  }
}

void GlContext::UseStream(const Matrix4x4& mvp, GLuint texture, bool alphaOnly) {
  streamProgram.Use();
  const StreamUniforms& u = streamUniforms;
  streamProgram.SetAt(u.mvp, mvp);
  streamProgram.SetAt(u.tex, 0);
  streamProgram.SetAt(u.alphaOnly, alphaOnly ? 1 : 0);
  streamProgram.SetAt(u.round, 0);
  // Uniforms keep their values between draws, so a draw that wants a fill or rounding sets it
  // after this call.
  streamProgram.SetAt(u.fillMethod, -1);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace engine
