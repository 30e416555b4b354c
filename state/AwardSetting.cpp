/*
 * Loads the award tables and finds a skin's award by a linear search.
 */
#include "state/AwardSetting.h"

#include "engine/core/JsonRecord.h"

AwardSetting* AwardSetting::Instance() { return engine::LoadSettings<AwardSetting>(kResourceName); }

AwardConfig* AwardSetting::FindAwardSkin(const std::string& key) const {
  for (const auto& ref : Turntable_Skin) {
    AwardConfig* award = ref.get();
    // Entries whose award or skin reference yields null are passed over, so gaps in the table do
    // not end the search.
    if (!award) continue;
    if (SkinConfig* skin = award->Skin.get(); skin && skin->name() == key) return award;
  }
  return nullptr;
}

NZ_SETTINGS_TEXT(AwardSetting);
NZ_SETTINGS_TEXT(AwardConfig);
