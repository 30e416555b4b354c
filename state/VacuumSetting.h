#pragma once
// The vacuum table (resource "Vacuum Setting"): the vacuum models in upgrade order and the
// player's and drone's level tables. A row's money is the price of reaching its level.
#include <vector>

#include "engine/core/JsonAsset.h"

class VacuumConfig;

class VacuumSetting : public engine::JsonAsset {
 public:
  struct ValueInt {
    int money = 0;
    int value = 0;
    template <class V>
    void Visit(V& v) {
      v("money", money);
      v("value", value);
    }
  };
  struct ValueFloat {
    int money = 0;
    float value = 0;
    template <class V>
    void Visit(V& v) {
      v("money", money);
      v("value", value);
    }
  };
  struct Parts {
    int money = 0;
    int suckMass = 0;
    int partNum = 0;
    template <class V>
    void Visit(V& v) {
      v("money", money);
      v("suckMass", suckMass);
      v("partNum", partNum);
    }
  };

  std::vector<engine::AssetRef<VacuumConfig>> Configs;
  std::vector<ValueInt> BagSizeLv;
  std::vector<ValueFloat> PlayerSpeedLv;
  std::vector<ValueFloat> DroneSpeedLv;
  std::vector<ValueInt> DroneSizeLv;

  template <class V>
  void Visit(V& v) {
    v("Configs", Configs);
    v("BagSizeLv", BagSizeLv);
    v("PlayerSpeedLv", PlayerSpeedLv);
    v("DroneSpeedLv", DroneSpeedLv);
    v("DroneSizeLv", DroneSizeLv);
  }

  static constexpr const char* kResourceName = "Vacuum Setting";
  static VacuumSetting* Instance();
};
