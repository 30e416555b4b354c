/*
 * Moves each child to this object's origin, then swings it about Center's world position on the z
 * axis by its index times SpaceAngle.
 */
#include "field/GridRotateAround.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

NZ_DEFINE_COMPONENT(GridRotateAround) {
  t.Field("Center", &GridRotateAround::Center)
      .Field("SpaceAngle", &GridRotateAround::SpaceAngle)
      .Field("ResetRotate", &GridRotateAround::ResetRotate)
      .Method("GridItem", &GridRotateAround::GridItem);
}

void GridRotateAround::GridItem() {
  engine::Transform* center = Center.get();
  if (!center) return;
  const engine::Vector3 pivot = center->position();
  int i = 0;
  for (engine::Transform* child : transform().children()) {
    // Starting from the origin again keeps a second run from adding to the offsets of the first.
    child->SetLocalPosition(engine::Vector3::zero);
    child->RotateAround(pivot, engine::Vector3(0, 0, 1), SpaceAngle * static_cast<float>(i));
    if (ResetRotate) child->SetRotation(engine::Quaternion::identity);
    ++i;
  }
}
