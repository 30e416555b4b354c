#pragma once
// Custom event names for the cloud analytics service behind the native plugin (action 7110).
#include <string>

class AnalyticsEventHelper {
 public:
  static void _trackCustomEvent(const std::string& eventName);
  static void TrackEvent(const std::string& eventName);
  // Only at levels 10, 15, 20 and 25: "level_complete_{level}".
  static void TrackLevelCompleteEvent(int level);
  // Only at 1, 2, 3, 5 and 15 videos: "watch_rewarded_{n}".
  static void TrackRewardedVideoEvent(int watchTimes);
  // Only at 3, 5, 10, 15, 20 and 25 upgrades: "storemeta_upgrade_{n}".
  static void TrackStoreMetaEvent(int upgradeTimes);
};
