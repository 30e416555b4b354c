/*
 * Filters an index list down to whole, in-range triangles, then computes their bounds and builds a
 * Bullet triangle shape with a search tree over them. Bullet reads the vertices and indices in
 * place, so both vectors must stay unchanged while the shape lives. A mesh left with no triangles
 * stops early and has no shape.
 */
#include "engine/physics/TriangleMesh.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"

namespace engine {

TriangleMesh::TriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices) : vertices_(std::move(vertices)) {
  const int vertexCount = static_cast<int>(vertices_.size());
  if (indices.size() % 3 != 0) Log::Warning("Mesh index count is not a multiple of three; the rest is dropped");
  int dropped = 0;
  indices_.reserve(indices.size());
  // With 7 indices, i takes 0 and 3, and index 6 is left out.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++dropped;
      continue;
    }
    indices_.insert(indices_.end(), {a, b, c});
  }
  if (dropped) Log::Warningf("Mesh has {} triangles with indices out of range; dropped", dropped);
  if (indices_.empty()) return;

  bool first = true;
  // Walks the indices, not the vertices, so unused vertices don't widen the box. The first vertex
  // starts it, or the origin would be drawn in.
  for (int i : indices_) {
    const Vector3& v = vertices_[static_cast<std::size_t>(i)];
    if (first) {
      bounds_ = Bounds(v, Vector3());
      first = false;
    } else {
      bounds_.Encapsulate(v);
    }
  }
  // Holds raw pointers, not copies. The members are declared so that the shape is destroyed first,
  // then the arrays, then the data they point to.
  btIndexedMesh part;
  part.m_numTriangles = triangleCount();
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = vertexCount;
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  arrays_->addIndexedMesh(part, PHY_INTEGER);
  shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
}

// Defined here because the unique_ptr members need Bullet's complete types, which the header only
// forward-declares.
TriangleMesh::~TriangleMesh() = default;

std::shared_ptr<const TriangleMesh> TriangleMesh::Create(std::vector<Vector3> vertices, std::vector<int> indices) {
  return std::make_shared<const TriangleMesh>(std::move(vertices), std::move(indices));
}

}  // namespace engine
