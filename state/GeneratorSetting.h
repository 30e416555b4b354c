#pragma once
// The generator table (resource "Generator Setting"): the tiers in order and the sale-multiplier,
// speed (units per minute) and storage level tables.
#include <vector>

#include "engine/core/JsonAsset.h"
#include "state/VacuumSetting.h"

class GeneratorConfig;

class GeneratorSetting : public engine::JsonAsset {
 public:
  std::vector<engine::AssetRef<GeneratorConfig>> Configs;
  std::vector<VacuumSetting::ValueFloat> PriceLv;
  std::vector<VacuumSetting::ValueInt> SpeedLv;
  std::vector<VacuumSetting::ValueInt> StorageLv;

  template <class V>
  void Visit(V& v) {
    v("Configs", Configs);
    v("PriceLv", PriceLv);
    v("SpeedLv", SpeedLv);
    v("StorageLv", StorageLv);
  }

  static constexpr const char* kResourceName = "Generator Setting";
  static GeneratorSetting* Instance();
};
