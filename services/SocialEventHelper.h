#pragma once
// The social network's app events: on the two international store channels the SDK starts once
// the ad SDK reports ready, and the app is activated again at every focus loss. The SDK does not
// exist on the desktop: its calls go to AnalyticsSink. The game itself sends no event through it.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SocialEventHelper : public engine::Behaviour {
  NZ_COMPONENT(SocialEventHelper, engine::Behaviour)

 public:
  // Creates "__SOCIAL_EVENT_HELPER__" with the component when none exists.
  static void Init();
  static SocialEventHelper* Instance();

  static void TrackEvent(const std::string& eventName);
  static void TrackEvent(const std::string& eventName, std::map<std::string, std::string> parameters);
  static void TrackCachedEvents() {}

  // The channel is "APP_STORE" or "GOOGLE_PLAY".
  bool IsArvoVersion = false;
  bool SdkInitialized = false;

  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  engine::Routine StartSdk();
};
