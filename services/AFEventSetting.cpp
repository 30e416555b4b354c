#include "services/AFEventSetting.h"

#include "base/PerRun.h"

namespace {
int& Count() {
  static PerRun<int> count;
  return *count;
}
}  // namespace

void AFEventSetting::TrackLogin() {}

void AFEventSetting::TrackLevelComplete() { ++Count(); }

int AFEventSetting::LevelCompleteCount() { return Count(); }
