#pragma once
// What every part of the window renderer shares on one OpenGL context: the function table, the
// texture cache, the glyph atlas, the streamed-vertex buffer and its program, and blend state.
#include "engine/core/Matrix4x4.h"
#include "engine/render/BlendMode.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlFontAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlVertexStream.h"

namespace engine {

class GlContext {
 public:
  // Loads the functions and builds the shared objects; false (logged) when the context cannot.
  bool Create(GlApi::Loader loader);
  void Release();

  GlApi gl;
  GlTextureCache textures;
  GlFontAtlas fonts;
  GlVertexStream stream;
  GlProgram streamProgram;
  // The stream program's uniform locations, looked up once.
  struct StreamUniforms {
    GLint mvp, tex, alphaOnly, round, fillMethod, fillOrigin, fillAmount, fillClockwise;
  } streamUniforms{};

  // Blending of a draw the way the CPU rasteriser combines it, and its channel mask.
  void ApplyBlend(BlendMode mode, std::uint8_t colorMask = ColorWriteAll);
  // Selects the stream program with a transform and a texture on unit 0; fills off, not round.
  void UseStream(const Matrix4x4& mvp, GLuint texture, bool alphaOnly);
};

}  // namespace engine
