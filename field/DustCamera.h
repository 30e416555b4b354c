#pragma once
// The dust mask of the loaded level. For now the saved mask files (one PNG per level in the data
// folder, which the level records delete when they drop a level's snapshot) and the overlay's
// alpha with the calls the play field makes; the mask drawing joins later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class DustCamera : public engine::Behaviour {
  NZ_COMPONENT(DustCamera, engine::Behaviour)

 public:
  static DustCamera* Instance();

  // The data folder + "/DustTexture_{levelIndex}.png".
  static std::string DustTexturePath(int levelIndex);
  // Deletes that level's mask file if it exists.
  static void DeletLastDustTexture(int levelIndex);

  // The overlay's "_Alpha".
  float overlayAlpha = 1.0f;

  void SetTargetOffsetAndScale(engine::Transform* target, float offset, float scale);
  void SetAlphaTo0();
  // Fades the overlay from 1 to 0 over 1 s.
  engine::Routine DoAlphaTo0();

  void Awake() override;
};
