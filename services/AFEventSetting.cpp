#include "services/AFEventSetting.h"

#include "base/PerRun.h"
#include "engine/core/Prefs.h"

namespace {
int& Count() {
  static PerRun<int> count;
  return *count;
}
}  // namespace

void AFEventSetting::TrackLogin() {}

void AFEventSetting::TrackLevelComplete() { ++Count(); }

int AFEventSetting::LevelCompleteCount() { return Count(); }

void AFEventSetting::TrackWatchVideoTimes() {
  engine::Prefs::SetInt("WatchVideoTimes", engine::Prefs::GetInt("WatchVideoTimes", 0) + 1);
  engine::Prefs::Save();
}
