#pragma once
// The dust of a level's floor: a flat overlay sprite covering the floor (local x along world x,
// local y along world z, pivot at its corner of smallest x and z, 100 pixels per world unit) whose
// material hides the dust where its mask is painted, and the dust camera that paints the mask
// with a soft round eraser.
#include "engine/core/Rect.h"

namespace engine {
class Transform;
}  // namespace engine
class DustCamera;

class DustLayer {
 public:
  // The eraser material the dust cameras use.
  static constexpr const char* kEraserMaterial = "Materials/DustEraser";
  // Mask pixels per world unit of floor.
  static constexpr float kMaskPixelsPerUnit = 16.0f;

  // Builds the overlay over `floor` (world x and z) just above the floor's top at `floorY`, and
  // the dust camera, under `parent`.
  static DustCamera* Build(engine::Transform* parent, const engine::Rect& floor, float floorY = 0.0f);
};
