#pragma once
// Triangle data of the built-in primitives at their unit sizes (see CreatePrimitive): cube 1x1x1,
// sphere 1 across, capsule and cylinder 1 wide and 2 high, plane 10x10 on xz with u along +x and
// v along +z, quad 1x1 in the xy plane. All are centred on the object's origin.
#include "engine/render/MeshFilter.h"

namespace engine {

class PrimitiveMeshes {
 public:
  static Mesh Build(PrimitiveType type);
};

}  // namespace engine
