#pragma once
// Vertices built on the CPU each frame (interface quads, glyphs, particles, immediate-mode
// blocks), streamed into one buffer and drawn as triangles. Attributes: 0 position, 1 texture
// coordinates, 2 colour, 3 coordinates inside the element's rectangle (for fills).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

struct GlVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::white;
  Vector2 local;
};

class GlVertexStream {
 public:
  GlVertexStream() = default;
  ~GlVertexStream();
  GlVertexStream(const GlVertexStream&) = delete;
  GlVertexStream& operator=(const GlVertexStream&) = delete;

  void Create(GlApi& gl);
  void Release();
  void Draw(const std::vector<GlVertex>& triangles);

 private:
  GlApi* gl_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine
