#pragma once
// The window manager on the root template "UI/UIRoot", for now its creation step: the one
// instance, kept across scene loads. Opening windows joins with the windows.
#include "engine/core/Component.h"

class UIManager : public engine::Behaviour {
  NZ_COMPONENT(UIManager, engine::Behaviour)

 public:
  static UIManager* Instance();
  void Awake() override;
};
