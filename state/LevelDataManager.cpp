/*
 * Keeps the level records in memory and writes the whole set through GameData after a change. The
 * setters share one path, Change, which finds the record, edits it and saves. Awake has to run
 * first: it fills the slot behind Instance and replaces m_Data with the stored records. Snapshots
 * go to Prefs instead, under one of two keys picked by comparing the level with GameData's level
 * index at the moment of the call.
 */
#include "state/LevelDataManager.h"

#include <memory>
#include <string>
#include <utility>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "state/DustTextureFile.h"
#include "state/GameData.h"
#include "state/SavedRecord.h"

NZ_DEFINE_COMPONENT(LevelDataManager) {}

namespace {
engine::Ref<LevelDataManager>& Slot() {
  static PerRun<engine::Ref<LevelDataManager>> instance;
  return *instance;
}

constexpr const char* kMaxPlayKey = "LevelMaxPlayData";
constexpr const char* kLastPlayKey = "LevelLastPlayData";

// The furthest level reached keeps a snapshot of its own; replays of earlier levels share one.
const char* SnapshotKey(int level) { return level == GameData::GetLevelIndex() ? kMaxPlayKey : kLastPlayKey; }
}  // namespace

LevelDataManager* LevelDataManager::Instance() { return Slot().get(); }

void LevelDataManager::Awake() {
  Slot() = this;
  m_Data = PlayerLevelData{};
  const bool read = SavedRecord::Load("LevelData", GameData::GetLevelData(),
                                      [&](const std::string& text) { return m_Data.Deserialize(text); });
  if (!read) return;
  // The game clock starts at 0 with every launch: a cool-down counts again from the launch and
  // does not run while the game is closed.
  const float now = engine::Time::time();
  // A tick of 900 from the last run would lie in the future of a clock that now reads 2. Stamped
  // with 2, a record with 300 seconds left has all 300 still to run. The new stamp stays in memory
  // until the next save.
  m_Data.Dic_Data.ForEach([now](LevelData& d) {
    if (d.RefreshTimeSecond > 0) d.RefreshTimeTick = now;
  });
}

void LevelDataManager::Save() { GameData::SetLevelData(m_Data.Serialize()); }

// Serialises all records on each call, so the cost grows with the number of levels entered, not
// with the size of the change.
template <class F>
void LevelDataManager::Change(int key, F change) {
  LevelData* d = Find(key);
  if (!d) return;
  change(*d);
  Save();
}

void LevelDataManager::CheckLevelData(int key) {
  if (!Find(key)) m_Data.Dic_Data.Set(key, LevelData(key));
}

void LevelDataManager::AddLevePlayTimes(int key) {
  // Change skips a missing record, so it must exist first; a level's first play ends with
  // TotalTimes 1, saved once.
  CheckLevelData(key);
  Change(key, [](LevelData& d) { ++d.TotalTimes; });
}

void LevelDataManager::SetLevelClear(int key) {
  Change(key, [](LevelData& d) { d.IsClear = true; });
}

void LevelDataManager::SetLevelStar(int key, int star) {
  Change(key, [star](LevelData& d) { d.Stars = star; });
}

void LevelDataManager::SetLevelRefreshTime(int key, int second) {
  const float now = engine::Time::time();
  // The two fields belong together: 120 seconds stamped at clock 50 leave 30 at clock 140.
  Change(key, [second, now](LevelData& d) {
    d.RefreshTimeSecond = second;
    d.RefreshTimeTick = now;
  });
}

void LevelDataManager::AddLevelDuration(int key, float seconds) {
  Change(key, [seconds](LevelData& d) { d.Duration += seconds; });
}

void LevelDataManager::AddLevelCleanTimes(int key) {
  Change(key, [](LevelData& d) { ++d.CleanTimes; });
}

void LevelDataManager::AddLevelSellTimes(int key) {
  Change(key, [](LevelData& d) { ++d.SellTimes; });
}

void LevelDataManager::AddLevelUpgradeTimes(int key) {
  Change(key, [](LevelData& d) { ++d.UpgradeTimes; });
}

void LevelDataManager::ResetLevelStateQF(int key) {
  // One Change for all four counters, so they are saved together and only once.
  Change(key, [](LevelData& d) {
    d.Duration = 0;
    d.CleanTimes = 0;
    d.UpgradeTimes = 0;
    d.SellTimes = 0;
  });
}

int LevelDataManager::GetLevelPlayTimes(int key) const {
  const LevelData* d = Find(key);
  return d ? d->TotalTimes : 0;
}

int LevelDataManager::GetLevelStar(int key) const {
  const LevelData* d = Find(key);
  return d ? d->Stars : 0;
}

// Gives the seconds as last stored, not those left now; that takes the tick and the clock as well.
int LevelDataManager::GetLevelRefreshTime(int key) const {
  const LevelData* d = Find(key);
  return d ? d->RefreshTimeSecond : 0;
}

float LevelDataManager::GetLevelRefreshTimeTick(int key) const {
  const LevelData* d = Find(key);
  return d ? d->RefreshTimeTick : 0.0f;
}

float LevelDataManager::GetLevelDuration(int key) const {
  const LevelData* d = Find(key);
  return d ? d->Duration : 0.0f;
}

int LevelDataManager::GetLevelCleanTimes(int key) const {
  const LevelData* d = Find(key);
  return d ? d->CleanTimes : 0;
}

int LevelDataManager::GetLevelSellTimes(int key) const {
  const LevelData* d = Find(key);
  return d ? d->SellTimes : 0;
}

int LevelDataManager::GetLevelUpgradeTimes(int key) const {
  const LevelData* d = Find(key);
  return d ? d->UpgradeTimes : 0;
}

std::optional<LevelPlayData> LevelDataManager::LoadLevelPlayData(int index) {
  // The index only picks the key. The record returned is whatever was last saved there, and its
  // LevelKey tells which level it belongs to.
  const bool max = index == GameData::GetLevelIndex();
  const char* key = max ? kMaxPlayKey : kLastPlayKey;
  const std::string text = engine::Prefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  engine::Log::Info(std::string(max ? "==================Load Max Play Data: " : "==================Load Last Play Data: ") +
                    std::to_string(index));
  LevelPlayData data;
  if (!SavedRecord::Load(key, text, [&](const std::string& t) { return data.Deserialize(t); })) return std::nullopt;
  return data;
}

void LevelDataManager::SaveLevelPlayData(LevelPlayData& data) {
  // Serialize rebuilds the list from the map, so a record made only as its list would lose its
  // objects here; SaveLevelPlayList takes that kind.
  engine::Prefs::SetString(SnapshotKey(data.LevelKey), data.Serialize());
  engine::Prefs::Save();
}

void LevelDataManager::SaveLevelPlayList(LevelPlayData&& data) {
  // Written from the record piece by piece: the snapshot's text is never held whole. The store
  // keeps the record until the frame's commit, to write it again should the commit fail.
  const int key = data.LevelKey;
  // The callback outlives this call, so it shares ownership of the record; a reference to data
  // would dangle.
  auto record = std::make_shared<LevelPlayData>(std::move(data));
  data = LevelPlayData();
  engine::Prefs::SetStringPieces(SnapshotKey(key), [record](const engine::TextSink& put) { record->WriteListText(put); });
  engine::Prefs::Save();
}

void LevelDataManager::ClearLevelLastPlayData() {
  const std::string text = engine::Prefs::GetString(kLastPlayKey, "");
  LevelPlayData data;
  // The image is found through the LevelKey inside the snapshot, so the text must be read before
  // it is overwritten.
  if (SavedRecord::Load(kLastPlayKey, text, [&](const std::string& t) { return data.Deserialize(t); }))
    DustTextureFile::Delete(data.LevelKey);
  engine::Prefs::SetString(kLastPlayKey, "");
  engine::Prefs::Save();
}
