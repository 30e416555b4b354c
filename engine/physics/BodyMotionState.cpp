#include "engine/physics/BodyMotionState.h"

namespace engine {

// Bullet reads this when the motion state is set and before each step of a kinematic body: the
// body's own pose, so neither changes it.
void BodyMotionState::getWorldTransform(btTransform& pose) const { pose = body_->getWorldTransform(); }

void BodyMotionState::setWorldTransform(const btTransform& pose) {
  (void)pose;
  awake_->push_back(slot_);
}

}  // namespace engine
