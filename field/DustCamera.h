#pragma once
// The dust mask of the loaded level. For now the saved mask files: one PNG per level in the data
// folder, which the level records delete when they drop a level's snapshot.
#include <string>

#include "engine/core/Component.h"

class DustCamera : public engine::Behaviour {
  NZ_COMPONENT(DustCamera, engine::Behaviour)

 public:
  // The data folder + "/DustTexture_{levelIndex}.png".
  static std::string DustTexturePath(int levelIndex);
  // Deletes that level's mask file if it exists.
  static void DeletLastDustTexture(int levelIndex);
};
