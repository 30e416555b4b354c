#pragma once
// The publisher analytics helper, for now its creation: one persistent object. Its kits start
// once the ad SDK is ready, which joins later.
#include "engine/core/Component.h"

class ArvoAnalyticsHelper : public engine::Behaviour {
  NZ_COMPONENT(ArvoAnalyticsHelper, engine::Behaviour)

 public:
  // Creates "__ARVO_ANALYTICS_HELPER__" with the component when none exists.
  static void Init();
  static ArvoAnalyticsHelper* Instance();
  // An instance exists and its kits have started.
  static bool IsInitEnabled();
  // The publisher's level events (level number, attempt, score); sending joins with the kits.
  static void LevelComplete(int level, int attempt, int score);
  static void LevelFail(int level, int attempt, int score);

  bool ArvoAnalyticsEnabled = false;

  void Awake() override;
};
