#pragma once
// The saved record of one level the player has entered: plays, stars, clearing, the cool-down and
// the counters since the last reset.
class LevelData {
 public:
  LevelData() = default;
  explicit LevelData(int key) : Key(key) {}

  int Key = 0;
  int TotalTimes = 0;
  int Stars = 0;
  bool IsClear = false;
  // Seconds of cool-down left when last stored; 0 or less is none.
  int RefreshTimeSecond = 0;
  // The game clock at which RefreshTimeSecond was stored.
  float RefreshTimeTick = 0;
  float Duration = 0;
  int CleanTimes = 0;
  int SellTimes = 0;
  int UpgradeTimes = 0;

  template <class V>
  void Visit(V& v) {
    v("Key", Key);
    v("TotalTimes", TotalTimes);
    v("Stars", Stars);
    v("IsClear", IsClear);
    v("RefreshTimeSecond", RefreshTimeSecond);
    v("RefreshTimeTick", RefreshTimeTick);
    v("Duration", Duration);
    v("CleanTimes", CleanTimes);
    v("SellTimes", SellTimes);
    v("UpgradeTimes", UpgradeTimes);
  }
};
