#pragma once
// Which contact manifolds an object is a side of, as kept by whoever makes and releases them (the
// dispatcher's owner). Lets a world look at the manifolds of its awake objects only.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ManifoldIndex {
 public:
  virtual ~ManifoldIndex() = default;
  // Appends every manifold the object is a side of, in any order; false for an object it does not
  // know (then nothing is appended).
  virtual bool AppendManifolds(const btCollisionObject* o, btAlignedObjectArray<btPersistentManifold*>& out) const = 0;
};

}  // namespace engine
