/*
 * Defaults the special members where btCollisionShape is a complete type, which unique_ptr needs
 * to delete the shape.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

namespace engine {

ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
ColliderShape::~ColliderShape() = default;

}  // namespace engine
