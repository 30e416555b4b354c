/*
 * Runs a generator that fills a store with units over real time, including time when the game was
 * closed. Awake loads the record and credits the absence, Update repeats the count about once a
 * minute, and UpdateCount turns the time since the saved stamp into units. Changes to the record
 * are saved at once as JSON through GameData. Only Update raises OnCountUpdate, so after Awake,
 * SetIsOpen or SellCount a display has to read the count itself.
 */
#include "state/GeneratorManager.h"

#include <algorithm>
#include <cmath>

#include "base/PerRun.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorSetting.h"
#include "state/SavedRecord.h"
#include "state/TableRow.h"
#include "state/TUtility.h"

NZ_DEFINE_COMPONENT(GeneratorManager) {}

namespace {
engine::Ref<GeneratorManager>& Slot() {
  static PerRun<engine::Ref<GeneratorManager>> instance;
  return *instance;
}

constexpr const char* kOpenKey = "_GeneratorOpen_";
constexpr const char* kGuideKey = "_GeneratorGuide_";

int IntValue(const VacuumSetting::ValueInt& row) { return row.value; }
}  // namespace

GeneratorManager* GeneratorManager::Instance() { return Slot().get(); }

// Level index 5 is the first that unlocks. The stored index never goes down, so the generator does
// not lock again; opening it is a separate step.
bool GeneratorManager::IsUnlock() { return GameData::GetLevelIndex() > 4; }

bool GeneratorManager::IsGuide() { return engine::Prefs::GetInt(kGuideKey, 0) == 1; }

// One way: false is ignored, so a guide once shown stays shown.
void GeneratorManager::SetIsGuide(bool shown) {
  if (!shown) return;
  engine::Prefs::SetInt(kGuideKey, 1);
  engine::Prefs::Save();
}

void GeneratorManager::Awake() {
  Slot() = this;
  m_Data = GeneratorData{};
  SavedRecord::LoadInto("GeneratorData", GameData::GetGeneratoData(), m_Data);
  b_IsOpen = engine::Prefs::GetInt(kOpenKey, 0) == 1;
  if (b_IsOpen) {
    // Credits the time the game was closed.
    lastUpdateTime = engine::Time::realtimeSinceStartup();
    UpdateCount();
  }
}

void GeneratorManager::Update() {
  if (!b_IsOpen) return;
  // An absence of 3600 s leaves an interval of 60 - 3600 = -3540, so the first frame counts again;
  // almost no time has passed by then, which brings the interval close to 60.
  if (engine::Time::realtimeSinceStartup() - lastUpdateTime < updateInterval) return;
  UpdateCount();
  OnCountUpdate.Raise();
}

void GeneratorManager::SetIsOpen(bool open) {
  if (!open || b_IsOpen) return;
  b_IsOpen = true;
  engine::Prefs::SetInt(kOpenKey, 1);
  engine::Prefs::Save();
  // Stamped before the count, or the time since the default stamp of 0 would fill the store on
  // opening.
  m_Data.LastTimeStamp = TUtility::TimeStampNow();
  lastUpdateTime = engine::Time::realtimeSinceStartup();
  UpdateCount();
  // UpdateCount saves only when time has passed, so this call makes sure the new stamp is stored.
  Save();
}

void GeneratorManager::UpdateCount() {
  // In double: a stamp of 0 or long ago gives minutes × speed far beyond an int.
  const double elapsedSeconds =
      static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0 - static_cast<double>(m_Data.LastTimeStamp);
  const double minutes = elapsedSeconds / 60.0;
  if (minutes > 0) {
    // Speed is in units per minute: 90 s at speed 6 gives 9. With 48 stored and room for 50, the
    // count stops at 50.
    const double gained = std::trunc(minutes * static_cast<double>(Speed()));
    const double storage = static_cast<double>(std::max(Storage(), 0));
    m_Data.Count = static_cast<int>(std::clamp(static_cast<double>(m_Data.Count) + gained, 0.0, storage));
    // The part of a unit not yet produced is dropped.
    m_Data.LastTimeStamp = TUtility::TimeStampNow();
    Save();
    lastUpdateTime = engine::Time::realtimeSinceStartup();
  }
  // Negative after a long absence, so the next frame catches up again; about 60 s when running.
  // A clock set back waits 60 s plus the amount it went back.
  updateInterval = static_cast<float>(60.0 - elapsedSeconds);
}

GeneratorConfig* GeneratorManager::Generator() const {
  const GeneratorSetting* table = GeneratorSetting::Instance();
  return table ? TableRow::Item(table->Configs, m_Data.Index) : nullptr;
}

bool GeneratorManager::AddIndex() {
  const GeneratorSetting* table = GeneratorSetting::Instance();
  const int last = table ? static_cast<int>(table->Configs.size()) - 1 : -1;
  // With three tiers, index 2 is refused. A missing table gives last = -1, which refuses every
  // index from 0 up.
  if (m_Data.Index >= last) return false;
  ++m_Data.Index;
  Save();
  return true;
}

void GeneratorManager::SetPriceLv(int level) {
  m_Data.PriceLv = level;
  Save();
}

// The next count applies the new speed to all the time since the last stamp.
void GeneratorManager::SetSpeedLv(int level) {
  m_Data.SpeedLv = level;
  Save();
}

void GeneratorManager::SetStorageLv(int level) {
  m_Data.StorageLv = level;
  Save();
}

float GeneratorManager::Price() const {
  const GeneratorSetting* t = GeneratorSetting::Instance();
  return t ? TableRow::Value(t->PriceLv, m_Data.PriceLv, [](const VacuumSetting::ValueFloat& r) { return r.value; },
                             0.0f)
           : 0.0f;
}

int GeneratorManager::Speed() const {
  const GeneratorSetting* t = GeneratorSetting::Instance();
  return t ? TableRow::Value(t->SpeedLv, m_Data.SpeedLv, IntValue, 0) : 0;
}

int GeneratorManager::Storage() const {
  const GeneratorSetting* t = GeneratorSetting::Instance();
  return t ? TableRow::Value(t->StorageLv, m_Data.StorageLv, IntValue, 0) : 0;
}

// Only empties the store and pays nothing, so the caller has to read the count first.
void GeneratorManager::SellCount() {
  m_Data.Count = 0;
  Save();
}

void GeneratorManager::Save() { GameData::SetGeneratorData(engine::JsonRecord::ToText(m_Data)); }
