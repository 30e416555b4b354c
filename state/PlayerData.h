#pragma once
// The player's upgrade levels, saved as one JSON text under "PlayerData".
#include "state/VacuumData.h"

class PlayerData {
 public:
  VacuumData Vacuum;
  int BagLv = 0;
  int PlayerSpeedLv = 0;
  int DroneSpeedLv = 0;
  int DroneSizeLv = 0;

  template <class V>
  void Visit(V& v) {
    v("Vacuum", Vacuum);
    v("BagLv", BagLv);
    v("PlayerSpeedLv", PlayerSpeedLv);
    v("DroneSpeedLv", DroneSpeedLv);
    v("DroneSizeLv", DroneSizeLv);
  }
};
