/*
 * Turns a shared triangle mesh into a scaled Bullet shape and a world box, and reports a changed
 * mesh through ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshCollider) { t.Field("m_Mesh", &MeshCollider::m_Mesh); }

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  m_Mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  SetMesh(TriangleMesh::Create(std::move(vertices), std::move(indices)));
}

ColliderShape MeshCollider::BuildShape(const Vector3& scale) const {
  ColliderShape out;
  if (!m_Mesh || !m_Mesh->shape()) return out;
  // The scaled shape refers to the mesh's own shape without owning it, so keepAlive must hold the
  // mesh for as long as this shape is used.
  out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(m_Mesh->shape(), bt::ToBt(scale));
  out.keepAlive = m_Mesh;
  return out;
}

Bounds MeshCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation, const Vector3& scale) const {
  if (!m_Mesh || m_Mesh->empty()) return Bounds(position, Vector3());
  const Bounds& local = m_Mesh->localBounds();
  // The centre may lie off the mesh's origin: it is scaled along local axes first, then rotated.
  const Vector3 center = rotation * Vector3::Scale(local.center, scale);
  return RotatedBox(position + center, rotation, Vector3::Scale(local.extents, scale));
}

}  // namespace engine
