#pragma once
// One generator tier: its name, coins per stored unit before the multiplier and its diamond cost.
// Its key is its asset name; its icon is "Texture/Generator/" + key.
#include <string>

#include "engine/core/JsonAsset.h"
#include "state/LocalizatoinConfig.h"

class GeneratorConfig : public engine::JsonAsset {
 public:
  engine::AssetRef<UI::Localization::LocalizatoinConfig> Name;
  int Index = 0;
  int Price = 0;
  int Cost = 0;

  template <class V>
  void Visit(V& v) {
    v("Name", Name);
    v("Index", Index);
    v("Price", Price);
    v("Cost", Cost);
  }

  const std::string& Key() const { return name(); }
  std::string IconPath() const { return "Texture/Generator/" + Key(); }
};
