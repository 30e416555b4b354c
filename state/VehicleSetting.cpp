/*
 * Resolves vehicles by key and composes animator paths, for a vehicle's own controllers as well as
 * the defaults.
 */
#include "state/VehicleSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/ItemDictionary.h"

VehicleSetting* VehicleSetting::Instance() { return engine::LoadSettings<VehicleSetting>(kResourceName); }

void VehicleSetting::OnLoaded() {
  ItemDictionary::Build(Vehicles, Dic_Vehicle, kResourceName);
  // A separate flag lets an empty table count as built. Vehicles added afterwards are not indexed
  // until OnLoaded() runs again.
  dicBuilt_ = true;
}

VehicleConfig* VehicleSetting::GetVehicleData(const std::string& key) {
  // A table made in code never went through OnLoaded.
  if (!dicBuilt_) OnLoaded();
  return ItemDictionary::Find(Dic_Vehicle, key);
}

bool VehicleSetting::CheckFree(const std::string& key) {
  VehicleConfig* vehicle = GetVehicleData(key);
  // An unknown key counts as not free.
  return vehicle && vehicle->skinType == EUnlockType::Free;
}

std::string VehicleSetting::AnimatorPath(const std::string& controller, const std::string& advancedKey) {
  std::string path = "Animator/" + controller;
  // "Role" with "Gold" gives "Animator/Role_Gold"; with an empty key, "Animator/Role".
  if (!advancedKey.empty()) path += "_" + advancedKey;
  return path;
}

std::string VehicleSetting::DefaultRoleAniamtorPath(const std::string& advancedKey) {
  VehicleSetting* table = Instance();
  // The literal repeats the member's initial value in the header, so the two must change together.
  return AnimatorPath(table ? table->DefaultRoleAnimator : std::string("Role"), advancedKey);
}

std::string VehicleSetting::DefaultVacuumAnimatorPath() {
  VehicleSetting* table = Instance();
  return AnimatorPath(table ? table->DefaultVacuumAnimator : std::string("Vacuum"));
}

NZ_SETTINGS_TEXT(VehicleSetting);
