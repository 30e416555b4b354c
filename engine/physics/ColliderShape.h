#pragma once
// A collision shape built for one collider at one scale, with whatever shared data it points into.
#include <memory>

class btCollisionShape;

namespace engine {

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<const void> keepAlive;

  ColliderShape();
  ColliderShape(ColliderShape&&) noexcept;
  ColliderShape& operator=(ColliderShape&&) noexcept;
  ~ColliderShape();
};

}  // namespace engine
