#include "engine/physics/BroadphasePairFilter.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

bool BroadphasePairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return system_->BroadphaseAccepts(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
}

}  // namespace engine
