#pragma once
// Starts the publisher's analytics kit, the attribution service and the game-analytics service
// once the ad SDK reports ready, and forwards level and rewarded-video events to the publisher's
// kit. None of those SDKs exists on the desktop: their calls go to AnalyticsSink. Every event
// does nothing until the kits have started.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/AdsManager.h"

class ArvoAnalyticsHelper : public engine::Behaviour {
  NZ_COMPONENT(ArvoAnalyticsHelper, engine::Behaviour)

 public:
  // The publisher kit's placement names (the event text is the value's name).
  enum class ArvoRVPlacment : int {
    unknown = 0, currency_multiplier = 1, currency = 2, stats = 3, level_reward = 4, shop_unlock = 5, gacha = 6,
    revive = 7, skip = 8, power_up = 9, boost = 10, premium_level = 11, daily_reward = 12, energy = 13, hint = 14,
    meta = 15, retry = 16, premium_choice = 17,
  };
  // The publisher kit's error kinds of a failed ad.
  enum class AdErrorType : int {
    Undefined = 0, Unknown = 1, Offline = 2, NoFill = 3, InternalError = 4, InvalidRequest = 5, UnableToPrecache = 6,
  };

  // Creates "__ARVO_ANALYTICS_HELPER__" with the component when none exists.
  static void Init();
  static ArvoAnalyticsHelper* Instance();
  // An instance exists and its kits have started.
  static bool IsInitEnabled();

  static ArvoRVPlacment ToArvoRewardedVideoPlacement(AdsManager::ERewardVideoType type);
  static std::string PlacementName(ArvoRVPlacment placement);
  static AdErrorType ToAdErrorType(const std::string& code);
  static std::string ErrorName(AdErrorType type);

  // The publisher's level events (level number, attempt, score).
  static void LevelStart(int level, int attemptNum = 0, int score = 0);
  static void LevelComplete(int level, int attemptNum = 0, int score = 0);
  static void LevelFail(int level, int attemptNum = 0, int score = 0);
  static void LevelRestart(int level, int attemptNum = 0, int score = 0);

  // The publisher's rewarded-video events, through Instance.
  void TrackRewardedVideoLoaded(const std::string& adNetwork);
  void TrackRewardedVideoLoadFail(const std::string& adError);
  void TrackRewardedVideoShow(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVideoShowFail(AdsManager::ERewardVideoType type, AdErrorType error);
  void TrackRewardedVideoStart(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVidoeStop(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  void TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType type);
  void TrackRewardedVideoClick(AdsManager::ERewardVideoType type, const std::string& adNetwork);
  // An attribution event with the token.
  void TrackAttributionCustomEvent(const std::string& eventToken);

  // The attribution service's own on/off switch (the consent answer of a player under the data
  // rules). Like the service's SDK it is kept across launches; switching it on again starts the
  // service when the kits are up.
  static void SetAttributionEnabled(bool enabled);
  static bool IsAttributionEnabled();

  bool ArvoAnalyticsEnabled = false;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine StartKits();
  void StartAttribution();
  bool attributionStarted_ = false;
  void KitEvent(const std::string& event, const std::string& params);
  static void LevelEvent(const std::string& event, int level, int attemptNum, int score);
};
