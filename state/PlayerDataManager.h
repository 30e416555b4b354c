#pragma once
// The player's upgrade levels (vacuum model and its four levels, bag, speed, drone) in the saved
// record "PlayerData", and the stats they give through the vacuum table. Every level change saves
// the whole record at once. Saved levels beyond their table read the table's last row; an empty
// table gives 0.
#include <string>

#include "engine/core/Component.h"
#include "state/PlayerData.h"

class VacuumConfig;

class PlayerDataManager : public engine::Behaviour {
  NZ_COMPONENT(PlayerDataManager, engine::Behaviour)

 public:
  static PlayerDataManager* Instance();
  void Awake() override;

  PlayerData m_Data;

  // Levels.
  int VacuumIndex() const { return m_Data.Vacuum.Index; }
  // A new model starts its four levels from 0; the same index changes nothing.
  void SetVacuumIndex(int index);
  int WindPowerLv() const { return m_Data.Vacuum.WindPowerLv; }
  void SetWindPowerLv(int level);
  int WindRotateLv() const { return m_Data.Vacuum.WindRotateLv; }
  void SetWindRotateLv(int level);
  int SuckPowerLv() const { return m_Data.Vacuum.SuckPowerLv; }
  void SetSuckPowerLv(int level);
  int PartsLv() const { return m_Data.Vacuum.PartsLv; }
  void SetPartsLv(int level);
  int BagLv() const { return m_Data.BagLv; }
  void SetBagLv(int level);
  int PlayerSpeedLv() const { return m_Data.PlayerSpeedLv; }
  void SetPlayerSpeedLv(int level);
  int DroneSpeedLv() const { return m_Data.DroneSpeedLv; }
  void SetDroneSpeedLv(int level);
  int DroneSizeLv() const { return m_Data.DroneSizeLv; }
  void SetDroneSizeLv(int level);

  // Derived values.
  VacuumConfig* Vacuum() const;
  int VacuumWindPower() const;
  int VacuumWindRotate() const;
  int VacuumSuckPower() const;
  int VacuumSuckMass() const;
  int VacuumPartsNum() const;
  int BagSize() const;
  float PlayerSpeed() const;
  float DroneSpeed() const;
  int DroneSize() const;
  int GetVaccumTotalPower() const;

  // Tracking texts.
  std::string VacuumDataQF() const;
  std::string PlayerDataQF() const;
  std::string DroneDataQF() const;
  std::string PlayerDataQFJson() const;

  void Save();
};
