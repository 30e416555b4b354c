#pragma once
// An authoring aid that lays its children out on a circle around Center, SpaceAngle degrees apart.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class GridRotateAround : public engine::Behaviour {
  NZ_COMPONENT(GridRotateAround, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> Center;
  float SpaceAngle = 0.0f;
  bool ResetRotate = false;

  void GridItem();
};
