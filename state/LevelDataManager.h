#pragma once
// The manager of the per-level records and the level snapshot, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class LevelDataManager : public engine::Behaviour {
  NZ_COMPONENT(LevelDataManager, engine::Behaviour)

 public:
  static LevelDataManager* Instance();
  void Awake() override;
};
