#pragma once
// The attribution events of the game, for now the level completion count that feeds the
// "level_complete_5" milestone; sending joins with the analytics helpers.
class AFEventSetting {
 public:
  static void TrackLevelComplete();
  // Level completions reported in this run.
  static int LevelCompleteCount();
};
