#pragma once
// The social-network analytics helper, for now its creation: one persistent object whose
// component notes whether the store channel carries the social SDK. Starting the SDK joins later.
#include "engine/core/Component.h"

class SocialEventHelper : public engine::Behaviour {
  NZ_COMPONENT(SocialEventHelper, engine::Behaviour)

 public:
  // Creates "__SOCIAL_EVENT_HELPER__" with the component when none exists.
  static void Init();
  static SocialEventHelper* Instance();

  // The channel is "APP_STORE" or "GOOGLE_PLAY".
  bool IsArvoVersion = false;

  void Awake() override;
};
