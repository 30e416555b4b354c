/*
 * Loads the booster table and finds a booster by key; dicBuilt_ makes the first lookup fill
 * Dic_Props and later ones reuse it.
 */
#include "state/PropsSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/ItemDictionary.h"

PropsSetting* PropsSetting::Instance() { return engine::LoadSettings<PropsSetting>(kResourceName); }

PropsConfig* PropsSetting::GetPropsData(const std::string& key) {
  if (!dicBuilt_) {
    ItemDictionary::Build(Boosters, Dic_Props, kResourceName);
    dicBuilt_ = true;
  }
  return ItemDictionary::Find(Dic_Props, key);
}

NZ_SETTINGS_TEXT(PropsSetting);
NZ_SETTINGS_TEXT(PropsConfig);
