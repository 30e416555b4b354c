/*
 * Turns milestone counts into custom event names and passes them to the native plugin through one
 * shared call. A count sends an event only if it is in that milestone's fixed list, and the count
 * then ends the event name.
 */
#include "services/AnalyticsEventHelper.h"

#include <algorithm>
#include <initializer_list>

#include "native/BZNative.h"

namespace {
// Exact match, not a threshold: 12 finds nothing in {10, 15, 20, 25}.
bool OneOf(int n, std::initializer_list<int> values) { return std::find(values.begin(), values.end(), n) != values.end(); }
}  // namespace

void AnalyticsEventHelper::_trackCustomEvent(const std::string& eventName) {
  BRISEL::BZNative::Instance().CallAction_Void(NativeAction::TrackCustomEvent, eventName);
}

void AnalyticsEventHelper::TrackEvent(const std::string& eventName) { _trackCustomEvent(eventName); }

void AnalyticsEventHelper::TrackLevelCompleteEvent(int level) {
  if (OneOf(level, {10, 15, 20, 25})) _trackCustomEvent("level_complete_" + std::to_string(level));
}

void AnalyticsEventHelper::TrackRewardedVideoEvent(int watchTimes) {
  if (OneOf(watchTimes, {1, 2, 3, 5, 15})) _trackCustomEvent("watch_rewarded_" + std::to_string(watchTimes));
}

void AnalyticsEventHelper::TrackStoreMetaEvent(int upgradeTimes) {
  if (OneOf(upgradeTimes, {3, 5, 10, 15, 20, 25})) _trackCustomEvent("storemeta_upgrade_" + std::to_string(upgradeTimes));
}
