#pragma once
// One vacuum model: its upgrade tables, the coins to switch to it from the previous model and the
// bag template it carries. Its key is its asset name; its template is "Vacuum/" + key and its icon
// "Texture/Vacuum/" + key.
#include <string>
#include <vector>

#include "state/VacuumSetting.h"

class VacuumConfig : public engine::JsonAsset {
 public:
  std::vector<VacuumSetting::ValueInt> WindPowerLv;
  std::vector<VacuumSetting::ValueInt> WindRotateLv;
  std::vector<VacuumSetting::ValueInt> SuckPowerLv;
  std::vector<VacuumSetting::Parts> PartsLv;
  int UpgradeMoney = 1000;
  // Loaded as "Bag/" + this name.
  std::string BagTemplateName;

  template <class V>
  void Visit(V& v) {
    v("WindPowerLv", WindPowerLv);
    v("WindRotateLv", WindRotateLv);
    v("SuckPowerLv", SuckPowerLv);
    v("PartsLv", PartsLv);
    v("UpgradeMoney", UpgradeMoney);
    v("BagTemplateName", BagTemplateName);
  }

  const std::string& Key() const { return name(); }
  std::string TemplatePath() const { return "Vacuum/" + Key(); }
  std::string IconPath() const { return "Texture/Vacuum/" + Key(); }
  std::string BagTemplatePath() const { return "Bag/" + BagTemplateName; }
};
