#pragma once
// One vehicle the player can ride. Its key is its asset name; its icon is
// "Texture/VehicleIcon/" + key. Empty animator names fall back to the table's defaults.
#include <string>

#include "engine/core/JsonAsset.h"
#include "engine/core/Resources.h"
#include "state/EUnlockType.h"
#include "state/LocalizatoinConfig.h"

namespace engine {
class SceneObject;
}

class VehicleConfig : public engine::JsonAsset {
 public:
  EUnlockType skinType = EUnlockType::None;
  // Diamonds.
  int Price = 0;
  // The player's lowest speed while riding it.
  float PlayerMinSpeed = 1;
  engine::AssetRef<UI::Localization::LocalizatoinConfig> LockInfo;
  std::string TemplateName;
  std::string RoleAnimator;
  std::string VacuumAnimator;

  template <class V>
  void Visit(V& v) {
    v("skinType", skinType);
    v("Price", Price);
    v("PlayerMinSpeed", PlayerMinSpeed);
    v("LockInfo", LockInfo);
    v("TemplateName", TemplateName);
    v("RoleAnimator", RoleAnimator);
    v("VacuumAnimator", VacuumAnimator);
  }

  const std::string& Key() const { return name(); }
  std::string Icon() const { return "Texture/VehicleIcon/" + Key(); }

  // The vehicle's template at "Vehicle/" + TemplateName.
  engine::SceneObject* LoadVehicleTemplate() const;
  // "Animator/" + RoleAnimator (+ "_" + advancedKey when that is not empty); the table's default
  // controller when RoleAnimator is empty.
  std::string RoleAniamtorPath(const std::string& advancedKey) const;
  // "Animator/" + VacuumAnimator, or the table's default.
  std::string VacuumAnimatorPath() const;

  // The controllers themselves, of whatever type the animation module loads them as.
  template <class Controller>
  Controller* LoadRoleAniamtor(const std::string& advancedKey) const {
    return engine::Resources::Load<Controller>(RoleAniamtorPath(advancedKey));
  }
  template <class Controller>
  Controller* LoadVacuumAnimator() const {
    return engine::Resources::Load<Controller>(VacuumAnimatorPath());
  }
};
