#pragma once
// A component that changes where its object's mesh is drawn (a piece stretching toward the vacuum
// that sucks it). The scene renderer asks the object's enabled one for the model matrix; modules
// above the renderer derive their deformers from it, so the renderer need not know them.
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

class MeshDeformer : public Behaviour {
  NZ_COMPONENT(MeshDeformer, Behaviour)

 public:
  // The model matrix to draw the object with; the default leaves it as it is.
  virtual Matrix4x4 DeformModel(const Matrix4x4& model) const;
};

}  // namespace engine
