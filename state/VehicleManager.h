#pragma once
// The vehicles the player owns and the vehicle in use ("VehicleData"); an empty key rides
// nothing. The wardrobe previews with the no-save setter and commits later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "state/PlayerVehicleData.h"
#include "state/VehicleConfig.h"

class VehicleManager : public engine::Behaviour {
  NZ_COMPONENT(VehicleManager, engine::Behaviour)

 public:
  static VehicleManager* Instance();
  void Awake() override;

  PlayerVehicleData m_Data;
  // The vehicle in use; none on foot or for a key that names no vehicle.
  engine::Ref<VehicleConfig> Config;
  engine::Event<> OnUseVehicleChange;

  const std::string& UseKey() const { return m_Data.UseKey; }
  void AddVehicle(const std::string& key);
  // Owned, or a free vehicle.
  bool CheckOwn(const std::string& key) const;
  void SetUse(const std::string& key);
  // A preview: announced, not saved.
  void SetUseNoSave(const std::string& key);
  void Save();

 private:
  void Use(const std::string& key);
};
