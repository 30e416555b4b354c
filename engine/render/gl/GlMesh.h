#pragma once
// A mesh on the GPU: positions and texture coordinates (attributes 0 and 1) with 32-bit indices,
// drawn as any number of copies whose model matrices and colours come from a buffer of instance
// records (attributes 2 to 5 the matrix's columns, 6 the colour). Knows a sphere around itself
// for culling.
#include <cstddef>

#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class GlMesh {
 public:
  // One copy: its model matrix (columns, as OpenGL takes them) and colour.
  struct Instance {
    float model[16];
    float color[4];
  };

  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // False for a mesh without triangles (nothing is created).
  bool Upload(GlApi& gl, const Mesh& mesh);
  void Release();
  // Draws `count` copies described by the records from `first` on in `instances` (a buffer).
  void DrawInstanced(GLuint instances, std::size_t first, GLsizei count);
  bool valid() const { return vao_ != 0; }
  // The sphere around the vertices, in the mesh's own space.
  const Vector3& boundsCentre() const { return centre_; }
  float boundsRadius() const { return radius_; }
  // How its triangles face when they close around solids: 1 when each solid's corners run
  // counter-clockwise seen from outside (read as right-handed), -1 when all run the other way, 0
  // when it is open or mixed. A closed mesh never shows a back face, so those can be culled.
  int winding() const { return winding_; }
  static int Winding(const Mesh& mesh);

 private:
  GlApi* gl_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
  Vector3 centre_;
  float radius_ = 0;
  int winding_ = 0;
};

}  // namespace engine
