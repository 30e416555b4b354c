#pragma once
// The milestone events of the attribution service, for now the login milestone the window
// manager sends once the publisher's analytics have started, and the level completions the play
// field reports (counted for the "level_complete_5" milestone). Sending joins with the analytics
// helpers.
class AFEventSetting {
 public:
  static void TrackLogin();
  static void TrackLevelComplete();
  // Counts a started rewarded video ("WatchVideoTimes").
  static void TrackWatchVideoTimes();
  // Level completions reported in this run.
  static int LevelCompleteCount();
};
