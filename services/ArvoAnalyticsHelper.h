#pragma once
// The publisher analytics helper, for now its creation: one persistent object. Its kits start
// once the ad SDK is ready, which joins later.
#include <string>

#include "engine/core/Component.h"
#include "services/AdsManager.h"

class ArvoAnalyticsHelper : public engine::Behaviour {
  NZ_COMPONENT(ArvoAnalyticsHelper, engine::Behaviour)

 public:
  // Creates "__ARVO_ANALYTICS_HELPER__" with the component when none exists.
  static void Init();
  static ArvoAnalyticsHelper* Instance();
  // An instance exists and its kits have started.
  static bool IsInitEnabled();
  // The publisher's level events (level number, attempt, score); sending joins with the kits.
  static void LevelStart(int level, int attempt, int score);
  static void LevelComplete(int level, int attempt, int score);
  static void LevelFail(int level, int attempt, int score);

  // The publisher kit's error kinds of a failed ad.
  enum class AdErrorType : int {
    Undefined = 0, Unknown = 1, Offline = 2, NoFill = 3, InternalError = 4, InvalidRequest = 5, UnableToPrecache = 6
  };

  // The kit's rewarded-video events; each does nothing until the kits have started.
  void TrackRewardedVideoLoaded(const std::string& adNetwork);
  void TrackRewardedVideoLoadFail(const std::string& adError);
  void TrackRewardedVideoShow(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVideoShowFail(AdsManager::ERewardVideoType type, AdErrorType error);
  void TrackRewardedVideoStart(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVidoeStop(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType type);
  void TrackRewardedVideoClick(AdsManager::ERewardVideoType type, const std::string& adNetwork);

  bool ArvoAnalyticsEnabled = false;

  void Awake() override;
};
