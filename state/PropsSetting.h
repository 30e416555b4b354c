#pragma once
// The booster table (resource "Props Setting"), by key through a dictionary built on the first
// lookup.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "state/PropsConfig.h"

class PropsSetting : public engine::JsonAsset {
 public:
  std::vector<engine::AssetRef<PropsConfig>> Boosters;
  std::map<std::string, engine::Ref<PropsConfig>> Dic_Props;

  template <class V>
  void Visit(V& v) {
    v("Boosters", Boosters);
  }

  static constexpr const char* kResourceName = "Props Setting";
  static PropsSetting* Instance();

  PropsConfig* GetPropsData(const std::string& key);

 private:
  bool dicBuilt_ = false;
};
