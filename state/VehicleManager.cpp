/*
 * Keeps the ownership record and the config of the vehicle in use in step. Awake() publishes the
 * instance and restores the record; later changes go through Use(), which sets key and config
 * together.
 */
#include "state/VehicleManager.h"

#include "base/PerRun.h"
#include "state/GameData.h"
#include "state/SavedRecord.h"
#include "state/VehicleSetting.h"

NZ_DEFINE_COMPONENT(VehicleManager) {}

namespace {
engine::Ref<VehicleManager>& Slot() {
  static PerRun<engine::Ref<VehicleManager>> instance;
  return *instance;
}

VehicleConfig* Lookup(const std::string& key) {
  VehicleSetting* table = VehicleSetting::Instance();
  return table ? table->GetVehicleData(key) : nullptr;
}
}  // namespace

VehicleManager* VehicleManager::Instance() { return Slot().get(); }

void VehicleManager::Awake() {
  Slot() = this;
  m_Data = PlayerVehicleData{};
  SavedRecord::Load("VehicleData", GameData::GetVehicleData(),
                    [&](const std::string& t) { return m_Data.Deserialize(t); });
  // Must follow the load, which supplies the key looked up here.
  Config = Lookup(m_Data.UseKey);
}

void VehicleManager::Save() { GameData::SetVehicleData(m_Data.Serialize()); }

void VehicleManager::AddVehicle(const std::string& key) {
  // A vehicle already owned causes no second save.
  if (m_Data.Dic_Data.Contains(key)) return;
  m_Data.Dic_Data.Set(key, VehicleData(key));
  Save();
}

bool VehicleManager::CheckOwn(const std::string& key) const {
  if (m_Data.Dic_Data.Contains(key)) return true;
  VehicleSetting* table = VehicleSetting::Instance();
  return table && table->CheckFree(key);
}

void VehicleManager::Use(const std::string& key) {
  m_Data.UseKey = key;
  Config = Lookup(key);
}

void VehicleManager::SetUse(const std::string& key) {
  Use(key);
  // Saving comes first, so listeners run after the record is handed to GameData.
  Save();
  OnUseVehicleChange.Raise();
}

void VehicleManager::SetUseNoSave(const std::string& key) {
  // The key in m_Data changes too, so any later Save(), even from AddVehicle(), stores the
  // previewed vehicle.
  Use(key);
  OnUseVehicleChange.Raise();
}
