#pragma once
// One owned pet and its eight ability levels; each indexes the table of the same name of the pet.
#include <string>
#include <utility>

class PetData {
 public:
  PetData() = default;
  explicit PetData(std::string key) : Key(std::move(key)) {}

  std::string Key;
  int VacuumPowerLv = 0;
  int VacuumRotateLv = 0;
  int VacuumSuckLv = 0;
  int PlayerSpeedLv = 0;
  int SellPriceLv = 0;
  int BagLv = 0;
  int AutoSellLv = 0;
  int AutoPropsLv = 0;

  template <class V>
  void Visit(V& v) {
    v("Key", Key);
    v("VacuumPowerLv", VacuumPowerLv);
    v("VacuumRotateLv", VacuumRotateLv);
    v("VacuumSuckLv", VacuumSuckLv);
    v("PlayerSpeedLv", PlayerSpeedLv);
    v("SellPriceLv", SellPriceLv);
    v("BagLv", BagLv);
    v("AutoSellLv", AutoSellLv);
    v("AutoPropsLv", AutoPropsLv);
  }
};
