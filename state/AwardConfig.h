#pragma once
// One award row: what it gives, its draw weight and amount, its icon and the skin it gives.
#include <string>

#include "engine/core/JsonAsset.h"
#include "state/EAwarType.h"
#include "state/SkinConfig.h"

class AwardConfig : public engine::JsonAsset {
 public:
  EAwarType AwardType = EAwarType::Coin;
  int Weight = 0;
  int Value = 0;
  // Sprite path.
  std::string Icon;
  engine::AssetRef<SkinConfig> Skin;

  template <class V>
  void Visit(V& v) {
    v("AwardType", AwardType);
    v("Weight", Weight);
    v("Value", Value);
    v("Icon", Icon);
    v("Skin", Skin);
  }
};
