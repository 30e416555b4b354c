/*
 * Loads the skin table and answers questions about it by key. The free check goes through the
 * dictionary GetSkinData() builds on first use, while GetSkinIndex() walks the list, because the
 * position matters there.
 */
#include "state/SkinSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/ItemDictionary.h"

SkinSetting* SkinSetting::Instance() { return engine::LoadSettings<SkinSetting>(kResourceName); }

SkinConfig* SkinSetting::GetSkinData(const std::string& key) {
  if (!dicBuilt_) {
    ItemDictionary::Build(Skins, Dic_Skin, kResourceName);
    dicBuilt_ = true;
  }
  return ItemDictionary::Find(Dic_Skin, key);
}

bool SkinSetting::CheckSkinFree(const std::string& key) {
  SkinConfig* skin = GetSkinData(key);
  return skin && skin->skinType == EUnlockType::Free;
}

int SkinSetting::GetSkinIndex(const std::string& key) const {
  for (std::size_t i = 0; i < Skins.size(); ++i)
    if (SkinConfig* s = Skins[i].get(); s && s->name() == key) return static_cast<int>(i);
  // Also the position of the first skin, so callers cannot tell an unknown key from it.
  return 0;
}

std::string SkinSetting::DefaultSkinKey() const {
  SkinConfig* skin = DefaultSkin.get();
  return skin ? skin->name() : std::string();
}

NZ_SETTINGS_TEXT(SkinSetting);
NZ_SETTINGS_TEXT(SkinConfig);
