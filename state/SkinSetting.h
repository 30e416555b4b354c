#pragma once
// The skin table (resource "Skin Setting"): the skin every player owns and the skins of the
// wardrobe, looked up by key through a dictionary built on the first lookup.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "state/SkinConfig.h"

class SkinSetting : public engine::JsonAsset {
 public:
  engine::AssetRef<SkinConfig> DefaultSkin;
  std::vector<engine::AssetRef<SkinConfig>> Skins;
  std::map<std::string, engine::Ref<SkinConfig>> Dic_Skin;

  template <class V>
  void Visit(V& v) {
    v("DefaultSkin", DefaultSkin);
    v("Skins", Skins);
  }

  static constexpr const char* kResourceName = "Skin Setting";
  static SkinSetting* Instance();

  SkinConfig* GetSkinData(const std::string& key);
  // The skin exists and is free.
  bool CheckSkinFree(const std::string& key);
  // Position of the first skin of that name in Skins; 0 when none.
  int GetSkinIndex(const std::string& key) const;
  // The key of the default skin; "" when none is set.
  std::string DefaultSkinKey() const;
  void LoadConfig() {}

 private:
  bool dicBuilt_ = false;
};
