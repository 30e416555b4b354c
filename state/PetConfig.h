#pragma once
// One pet: how it is obtained, its diamond price and eight ability tables. An empty table means
// the pet lacks that ability. Its key is its asset name.
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "state/EUnlockType.h"
#include "state/LocalizatoinConfig.h"
#include "state/VacuumSetting.h"

class PetConfig : public engine::JsonAsset {
 public:
  int Index = 0;
  EUnlockType Unlock = EUnlockType::None;
  engine::AssetRef<UI::Localization::LocalizatoinConfig> UnLockInfo;
  // Diamonds to buy the pet.
  int Diamond = 20;
  std::vector<VacuumSetting::ValueInt> VacuumPowerLv;
  std::vector<VacuumSetting::ValueInt> VacuumRotateLv;
  std::vector<VacuumSetting::ValueInt> VacuumSuckLv;
  std::vector<VacuumSetting::ValueFloat> PlayerSpeedLv;
  // A fraction added to the sale price.
  std::vector<VacuumSetting::ValueFloat> SellPriceLv;
  std::vector<VacuumSetting::ValueInt> BagLv;
  // The amount the pet sells by itself.
  std::vector<VacuumSetting::ValueInt> AutoSellLv;
  // Seconds between the pet's black holes.
  std::vector<VacuumSetting::ValueInt> AutoPropsLv;

  template <class V>
  void Visit(V& v) {
    v("Index", Index);
    v("Unlock", Unlock);
    v("UnLockInfo", UnLockInfo);
    v("Diamond", Diamond);
    v("VacuumPowerLv", VacuumPowerLv);
    v("VacuumRotateLv", VacuumRotateLv);
    v("VacuumSuckLv", VacuumSuckLv);
    v("PlayerSpeedLv", PlayerSpeedLv);
    v("SellPriceLv", SellPriceLv);
    v("BagLv", BagLv);
    v("AutoSellLv", AutoSellLv);
    v("AutoPropsLv", AutoPropsLv);
  }

  const std::string& Key() const { return name(); }
};
