#pragma once
// The manager of the owned skins and the skin in use, on the application object. For now its
// creation step, which makes it the static Instance; its saved record joins later.
#include "engine/core/Component.h"

class SkinManager : public engine::Behaviour {
  NZ_COMPONENT(SkinManager, engine::Behaviour)

 public:
  static SkinManager* Instance();
  void Awake() override;
};
