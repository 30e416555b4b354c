/*
 * Stores the player's upgrade levels and turns them into stats. Awake loads the record into
 * m_Data, and the setters change it and save. The stat getters use a level as the row of its
 * table: vacuum stats come from the tables of the chosen model, while bag, player speed and drone
 * stats come from the shared vacuum table. The QF methods write the raw levels, not the stats, as
 * short texts.
 */
#include "state/PlayerDataManager.h"

#include "base/PerRun.h"
#include "engine/core/JsonRecord.h"
#include "state/GameData.h"
#include "state/SavedRecord.h"
#include "state/SkinManager.h"
#include "state/TableRow.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "state/VehicleManager.h"

NZ_DEFINE_COMPONENT(PlayerDataManager) {}

namespace {
engine::Ref<PlayerDataManager>& Slot() {
  static PerRun<engine::Ref<PlayerDataManager>> instance;
  return *instance;
}

const VacuumSetting* Table() { return VacuumSetting::Instance(); }
}  // namespace

PlayerDataManager* PlayerDataManager::Instance() { return Slot().get(); }

void PlayerDataManager::Awake() {
  Slot() = this;
  // Reset first, so a field that loading does not fill has its default value.
  m_Data = PlayerData{};
  // Nothing is saved until the first change.
  SavedRecord::LoadInto("PlayerData", GameData::GetPlayerData(), m_Data);
}

void PlayerDataManager::Save() { GameData::SetPlayerData(engine::JsonRecord::ToText(m_Data)); }

void PlayerDataManager::SetVacuumIndex(int index) {
  // Without this check, choosing the current model again would wipe its levels.
  if (index == m_Data.Vacuum.Index) return;
  // The levels belong to the model, so they go with it. Bag, player speed and drone levels lie
  // outside this struct and stay.
  m_Data.Vacuum = VacuumData{};
  m_Data.Vacuum.Index = index;
  Save();
}

// The level is stored as given, with no range check; the limit is applied only when a stat is
// read. Each setter writes the whole record, so changing three levels saves three times.
#define NZ_LEVEL_SETTER(Name, Field) \
  void PlayerDataManager::Set##Name(int level) { \
    Field = level;                                \
    Save();                                       \
  }
NZ_LEVEL_SETTER(WindPowerLv, m_Data.Vacuum.WindPowerLv)
NZ_LEVEL_SETTER(WindRotateLv, m_Data.Vacuum.WindRotateLv)
NZ_LEVEL_SETTER(SuckPowerLv, m_Data.Vacuum.SuckPowerLv)
NZ_LEVEL_SETTER(PartsLv, m_Data.Vacuum.PartsLv)
NZ_LEVEL_SETTER(BagLv, m_Data.BagLv)
NZ_LEVEL_SETTER(PlayerSpeedLv, m_Data.PlayerSpeedLv)
NZ_LEVEL_SETTER(DroneSpeedLv, m_Data.DroneSpeedLv)
NZ_LEVEL_SETTER(DroneSizeLv, m_Data.DroneSizeLv)
#undef NZ_LEVEL_SETTER

VacuumConfig* PlayerDataManager::Vacuum() const {
  const VacuumSetting* table = Table();
  // Null when there is no table, and the vacuum getters then give 0.
  return table ? TableRow::Item(table->Configs, m_Data.Vacuum.Index) : nullptr;
}

namespace {
int IntValue(const VacuumSetting::ValueInt& row) { return row.value; }
float FloatValue(const VacuumSetting::ValueFloat& row) { return row.value; }
}  // namespace

int PlayerDataManager::VacuumWindPower() const {
  const VacuumConfig* v = Vacuum();
  return v ? TableRow::Value(v->WindPowerLv, WindPowerLv(), IntValue, 0) : 0;
}

int PlayerDataManager::VacuumWindRotate() const {
  const VacuumConfig* v = Vacuum();
  return v ? TableRow::Value(v->WindRotateLv, WindRotateLv(), IntValue, 0) : 0;
}

int PlayerDataManager::VacuumSuckPower() const {
  const VacuumConfig* v = Vacuum();
  return v ? TableRow::Value(v->SuckPowerLv, SuckPowerLv(), IntValue, 0) : 0;
}

int PlayerDataManager::VacuumSuckMass() const {
  const VacuumConfig* v = Vacuum();
  // Suck mass and part count share one level: raising PartsLv moves both to the same row of the
  // parts table.
  return v ? TableRow::Value(v->PartsLv, PartsLv(), [](const VacuumSetting::Parts& p) { return p.suckMass; }, 0) : 0;
}

int PlayerDataManager::VacuumPartsNum() const {
  const VacuumConfig* v = Vacuum();
  return v ? TableRow::Value(v->PartsLv, PartsLv(), [](const VacuumSetting::Parts& p) { return p.partNum; }, 0) : 0;
}

int PlayerDataManager::BagSize() const {
  const VacuumSetting* t = Table();
  return t ? TableRow::Value(t->BagSizeLv, BagLv(), IntValue, 0) : 0;
}

float PlayerDataManager::PlayerSpeed() const {
  const VacuumSetting* t = Table();
  return t ? TableRow::Value(t->PlayerSpeedLv, PlayerSpeedLv(), FloatValue, 0.0f) : 0.0f;
}

float PlayerDataManager::DroneSpeed() const {
  const VacuumSetting* t = Table();
  return t ? TableRow::Value(t->DroneSpeedLv, DroneSpeedLv(), FloatValue, 0.0f) : 0.0f;
}

int PlayerDataManager::DroneSize() const {
  const VacuumSetting* t = Table();
  return t ? TableRow::Value(t->DroneSizeLv, DroneSizeLv(), IntValue, 0) : 0;
}

int PlayerDataManager::GetVaccumTotalPower() const {
  // Adds table values, not levels: values of 10, 5 and 7 give 22. The parts level has no share in
  // it.
  return VacuumWindPower() + VacuumWindRotate() + VacuumSuckPower();
}

std::string PlayerDataManager::VacuumDataQF() const {
  const VacuumData& v = m_Data.Vacuum;
  // Model index first, then its levels: model 2 with levels 3, 1, 0 and 4 gives "2,3,1,0,4".
  return std::to_string(v.Index) + "," + std::to_string(v.WindPowerLv) + "," + std::to_string(v.WindRotateLv) + "," +
         std::to_string(v.SuckPowerLv) + "," + std::to_string(v.PartsLv);
}

std::string PlayerDataManager::PlayerDataQF() const {
  const SkinManager* skins = SkinManager::Instance();
  const VehicleManager* vehicles = VehicleManager::Instance();
  // Semicolons part the groups and stay even when a manager is absent: bag level 3 and speed level
  // 2 with neither manager give "3,2;;".
  return std::to_string(m_Data.BagLv) + "," + std::to_string(m_Data.PlayerSpeedLv) + ";" +
         (skins ? skins->UseSkin() : std::string()) + ";" + (vehicles ? vehicles->UseKey() : std::string());
}

std::string PlayerDataManager::DroneDataQF() const {
  // Size comes before speed, the reverse of their order in PlayerData.
  return std::to_string(m_Data.DroneSizeLv) + "," + std::to_string(m_Data.DroneSpeedLv);
}

std::string PlayerDataManager::PlayerDataQFJson() const {
  std::string out;
  for (char c : engine::JsonRecord::ToText(m_Data)) {
    // Puts a backslash before each quote, so "BagLv" becomes \"BagLv\" and the text can stand
    // inside a quoted string.
    if (c == '"') out += '\\';
    out += c;
  }
  return out;
}
