/*
 * Ties each language to the text member that holds it and passes a text on to the shared table.
 */
#include "state/LocalizatoinConfig.h"

#include "engine/core/JsonRecord.h"
#include "state/LocalizationSetting.h"

namespace UI::Localization {

const LocalizatoinConfig::TranslationMap& LocalizatoinConfig::FieldMap() {
  // Built once and shared by all texts: it holds member pointers, not one object's strings.
  static const TranslationMap map = CreateTranslationFieldMap<LocalizatoinConfig>({
      {LocalizationFieldAttribute(engine::SystemLanguage::English), &LocalizatoinConfig::English},
      {LocalizationFieldAttribute(engine::SystemLanguage::Chinese), &LocalizatoinConfig::Chinese},
  });
  return map;
}

void LocalizatoinConfig::AddToSetting() {
  // Without a table this does nothing.
  if (LocalizationSetting* setting = LocalizationSetting::Instance()) setting->AddConfig(this);
}

void LocalizatoinConfig::AddValidateAction() {}

void LocalizatoinConfig::RemoveValidateAction() {}

}  // namespace UI::Localization

NZ_SETTINGS_TEXT(UI::Localization::LocalizatoinConfig);
