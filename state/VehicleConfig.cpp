/*
 * Builds the vehicle's resource paths, preferring its own animator names over the table's.
 */
#include "state/VehicleConfig.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Resources.h"
#include "state/VehicleSetting.h"

engine::SceneObject* VehicleConfig::LoadVehicleTemplate() const {
  return engine::Resources::LoadTemplate("Vehicle/" + TemplateName);
}

// The table's defaults when the vehicle names no controller of its own.
std::string VehicleConfig::RoleAniamtorPath(const std::string& advancedKey) const {
  // "Bike" with the key "Gold" gives "Animator/Bike_Gold". The key is passed to the default as
  // well, so both need a matching controller.
  if (!RoleAnimator.empty()) return VehicleSetting::AnimatorPath(RoleAnimator, advancedKey);
  return VehicleSetting::DefaultRoleAniamtorPath(advancedKey);
}

std::string VehicleConfig::VacuumAnimatorPath() const {
  // No advanced key is passed, so this path gets no suffix.
  if (!VacuumAnimator.empty()) return VehicleSetting::AnimatorPath(VacuumAnimator);
  return VehicleSetting::DefaultVacuumAnimatorPath();
}

NZ_SETTINGS_TEXT(VehicleConfig);
