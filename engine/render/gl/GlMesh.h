#pragma once
// A mesh on the GPU: positions and texture coordinates (attributes 0 and 1) with 32-bit indices.
#include "engine/render/MeshFilter.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // False for a mesh without triangles (nothing is created).
  bool Upload(GlApi& gl, const Mesh& mesh);
  void Release();
  void Draw();
  bool valid() const { return vao_ != 0; }

 private:
  GlApi* gl_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace engine
