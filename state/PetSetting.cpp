/*
 * Finds pets by key in a dictionary built from the pet list.
 */
#include "state/PetSetting.h"

#include "engine/core/JsonRecord.h"
#include "state/ItemDictionary.h"

PetSetting* PetSetting::Instance() { return engine::LoadSettings<PetSetting>(kResourceName); }

void PetSetting::OnLoaded() {
  ItemDictionary::Build(Pets, Dic_Pet, kResourceName);
  // Set even when the list is empty, so lookups do not rebuild. Pets added later need another
  // OnLoaded call.
  dicBuilt_ = true;
}

PetConfig* PetSetting::GetPetData(const std::string& key) {
  // A table made in code never went through OnLoaded.
  if (!dicBuilt_) OnLoaded();
  return ItemDictionary::Find(Dic_Pet, key);
}

bool PetSetting::CheckFree(const std::string& key) {
  PetConfig* pet = GetPetData(key);
  // An unknown key is not free.
  return pet && pet->Unlock == EUnlockType::Free;
}

NZ_SETTINGS_TEXT(PetSetting);
NZ_SETTINGS_TEXT(PetConfig);
