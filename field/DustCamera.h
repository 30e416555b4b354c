#pragma once
// The dust mask of the loaded level. For now the saved mask files (one PNG per level in the data
// folder, which the level records delete when they drop a level's snapshot) and the overlay's
// alpha with the calls the play field makes; the mask drawing joins later.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

  // An object that wipes the dust where it goes.
  struct WipTarget {
    engine::Ref<engine::Transform> target;
    float offset = 0.0f;
    float scale = 1.0f;
  };
  std::vector<WipTarget> List_WipTarget;
  // Appends an entry; the same transform added twice has two.
  void AddWipTarget(engine::Transform* target, float offset, float scale);
  // Removes the first entry of that transform, if any.
  void RemoveWipTarget(engine::Transform* target);

  void SetTargetOffsetAndScale(engine::Transform* target, float offset, float scale);
  void SetAlphaTo0();
  // Fades the overlay from 1 to 0 over 1 s.
  engine::Routine DoAlphaTo0();

  void Awake() override;
};
