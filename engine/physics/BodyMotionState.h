#pragma once
// Bullet tells a body's motion state after every step while the body is awake and dynamic. The
// physics system uses that as its list of awake bodies (Bullet already walks every body for it),
// so its own per-step passes visit only what moves. The pose itself is read from the body: the
// body stays the one place its transform lives.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class BodyMotionState : public btMotionState {
 public:
  BodyMotionState(const btRigidBody* body, std::vector<int>* awake, int slot) : body_(body), awake_(awake), slot_(slot) {}

  void getWorldTransform(btTransform& pose) const override;
  void setWorldTransform(const btTransform& pose) override;

 private:
  const btRigidBody* body_;
  std::vector<int>* awake_;
  int slot_;
};

}  // namespace engine
