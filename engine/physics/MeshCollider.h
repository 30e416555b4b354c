#pragma once
// A collider made of triangles, for static level geometry. On a moving body it still collides
// with boxes, spheres and capsules, but never with another mesh.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
  NZ_COMPONENT(MeshCollider, Collider)

 public:
  const std::shared_ptr<const TriangleMesh>& mesh() const { return m_Mesh; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

  ColliderShape BuildShape(const Vector3& scale) const override;
  Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const override;

  // Declared fields.
  std::shared_ptr<const TriangleMesh> m_Mesh;
};

}  // namespace engine
