#pragma once
// One booster; its key is its asset name ("Props_Power"), with a localised title and text.
#include <string>

#include "engine/core/JsonAsset.h"
#include "state/LocalizatoinConfig.h"

class PropsConfig : public engine::JsonAsset {
 public:
  engine::AssetRef<UI::Localization::LocalizatoinConfig> Title;
  engine::AssetRef<UI::Localization::LocalizatoinConfig> Info;

  template <class V>
  void Visit(V& v) {
    v("Title", Title);
    v("Info", Info);
  }

  const std::string& Key() const { return name(); }
};
