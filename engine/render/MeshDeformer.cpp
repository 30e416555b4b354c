/*
 * Supplies the default deformer, which returns the matrix it is given.
 */
#include "engine/render/MeshDeformer.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshDeformer) {}

Matrix4x4 MeshDeformer::DeformModel(const Matrix4x4& model) const {
  return model;
}

}  // namespace engine
