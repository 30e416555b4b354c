#pragma once
// One character skin. Its key is its asset name; the character's template is "Skin/" + key.
// An advanced skin carries its own vacuum and bag.
#include <string>

#include "engine/core/JsonAsset.h"
#include "state/EUnlockType.h"
#include "state/LocalizatoinConfig.h"

class SkinConfig : public engine::JsonAsset {
 public:
  int IndexUI = 0;
  EUnlockType skinType = EUnlockType::None;
  // Diamonds.
  int Price = 0;
  // The hint shown on a locked skin.
  engine::AssetRef<UI::Localization::LocalizatoinConfig> LockInfo;
  bool Advanced = false;

  template <class V>
  void Visit(V& v) {
    v("IndexUI", IndexUI);
    v("skinType", skinType);
    v("Price", Price);
    v("LockInfo", LockInfo);
    v("Advanced", Advanced);
  }

  const std::string& Key() const { return name(); }
  std::string Icon() const { return "Texture/SkinIcon/" + Key(); }
  std::string TemplatePath() const { return "Skin/" + Key(); }
};
