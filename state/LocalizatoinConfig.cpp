#include "state/LocalizatoinConfig.h"

namespace UI::Localization {

const LocalizatoinConfig::FieldMap& LocalizatoinConfig::FieldMapOfType() {
  static const FieldMap map = {
      {engine::SystemLanguage::English,
       [](LocalizationObject<std::string>& o) -> std::string& { return static_cast<LocalizatoinConfig&>(o).English; }},
      {engine::SystemLanguage::Chinese,
       [](LocalizationObject<std::string>& o) -> std::string& { return static_cast<LocalizatoinConfig&>(o).Chinese; }},
  };
  return map;
}

}  // namespace UI::Localization
