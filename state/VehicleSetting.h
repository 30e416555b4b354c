#pragma once
// The vehicle table (resource "Vehicle Setting"): the vehicles, by key through a dictionary built
// right after loading, and the animator controllers used when a vehicle names none.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "state/VehicleConfig.h"

class VehicleSetting : public engine::JsonAsset {
 public:
  std::vector<engine::AssetRef<VehicleConfig>> Vehicles;
  std::string DefaultRoleAnimator = "Role";
  std::string DefaultVacuumAnimator = "Vacuum";
  std::map<std::string, engine::Ref<VehicleConfig>> Dic_Vehicle;

  template <class V>
  void Visit(V& v) {
    v("Vehicles", Vehicles);
    v("DefaultRoleAnimator", DefaultRoleAnimator);
    v("DefaultVacuumAnimator", DefaultVacuumAnimator);
  }

  static constexpr const char* kResourceName = "Vehicle Setting";
  static VehicleSetting* Instance();

  void OnLoaded() override;
  VehicleConfig* GetVehicleData(const std::string& key);
  // The vehicle exists and is free.
  bool CheckFree(const std::string& key);

  // "Animator/" + controller (+ "_" + advancedKey when that is not empty).
  static std::string AnimatorPath(const std::string& controller, const std::string& advancedKey = "");

  // The controllers used when a vehicle names none, from the loaded table (its code defaults
  // while the resource is missing).
  static std::string DefaultRoleAniamtorPath(const std::string& advancedKey);
  static std::string DefaultVacuumAnimatorPath();
  template <class Controller>
  static Controller* LoadDefaultRoleAniamtor(const std::string& advancedKey) {
    return engine::Resources::Load<Controller>(DefaultRoleAniamtorPath(advancedKey));
  }
  template <class Controller>
  static Controller* LoadDefaultVacuumAnimator() {
    return engine::Resources::Load<Controller>(DefaultVacuumAnimatorPath());
  }

 private:
  bool dicBuilt_ = false;
};
