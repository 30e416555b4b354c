#pragma once
// Static triangle geometry for mesh colliders (level floors, walls, props). Built once and shared
// by every collider that uses it; triangles index into the vertex list, three indices each.
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class TriangleMesh {
 public:
  // Triangles with an index out of range are dropped (and logged), as is a trailing partial one.
  TriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  static std::shared_ptr<const TriangleMesh> Create(std::vector<Vector3> vertices, std::vector<int> indices);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  bool empty() const { return indices_.empty(); }
  // Box around the vertices that triangles use, in the mesh's own space.
  const Bounds& localBounds() const { return bounds_; }

  // --- physics side: the unscaled shape, null when empty.
  btBvhTriangleMeshShape* shape() const { return shape_.get(); }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  Bounds bounds_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
