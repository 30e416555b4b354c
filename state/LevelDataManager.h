#pragma once
// One saved record per level the player has entered ("LevelData"), and the level snapshots: the
// highest unlocked level's under "LevelMaxPlayData", any other level's (the one played last) under
// "LevelLastPlayData". Operations on a level without a record do nothing or give 0; only
// AddLevePlayTimes creates records. Every change saves all records at once.
#include <optional>

#include "engine/core/Component.h"
#include "state/LevelPlayData.h"
#include "state/PlayerLevelData.h"

class LevelDataManager : public engine::Behaviour {
  NZ_COMPONENT(LevelDataManager, engine::Behaviour)

 public:
  static LevelDataManager* Instance();
  void Awake() override;

  PlayerLevelData m_Data;

  void AddLevePlayTimes(int key);
  int GetLevelPlayTimes(int key) const;
  void SetLevelClear(int key);
  // Stored as given; the caller only ever raises it.
  void SetLevelStar(int key, int star);
  int GetLevelStar(int key) const;
  // Stamps the cool-down with the game clock.
  void SetLevelRefreshTime(int key, int second);
  int GetLevelRefreshTime(int key) const;
  float GetLevelRefreshTimeTick(int key) const;
  void AddLevelDuration(int key, float seconds);
  float GetLevelDuration(int key) const;
  void AddLevelCleanTimes(int key);
  void AddLevelSellTimes(int key);
  void AddLevelUpgradeTimes(int key);
  int GetLevelCleanTimes(int key) const;
  int GetLevelSellTimes(int key) const;
  int GetLevelUpgradeTimes(int key) const;
  // Zeroes the counters since the last reset; plays, stars, clearing and the cool-down stay.
  void ResetLevelStateQF(int key);
  // Creates the record if missing, without saving.
  void CheckLevelData(int key);
  void Save();

  // The snapshot of a level, or none.
  std::optional<LevelPlayData> LoadLevelPlayData(int index);
  void SaveLevelPlayData(LevelPlayData& data);
  // The same for a record made as its list (the map is not read), dropped once it is saved: the
  // text goes to the store in pieces, never held whole.
  void SaveLevelPlayList(LevelPlayData&& data);
  // Drops the last-played snapshot and its dust image.
  void ClearLevelLastPlayData();

 private:
  LevelData* Find(int key) { return m_Data.Dic_Data.Find(key); }
  const LevelData* Find(int key) const { return m_Data.Dic_Data.Find(key); }
  template <class F>
  void Change(int key, F change);
};
