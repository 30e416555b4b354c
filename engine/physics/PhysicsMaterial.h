#pragma once
// Surface of a collider. Two touching surfaces multiply their friction and take the larger
// bounciness.
namespace engine {

struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;
};

}  // namespace engine
