#pragma once
// The manager of the player record and its derived values, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class PlayerDataManager : public engine::Behaviour {
  NZ_COMPONENT(PlayerDataManager, engine::Behaviour)

 public:
  static PlayerDataManager* Instance();
  void Awake() override;
};
