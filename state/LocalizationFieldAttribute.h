#pragma once
// Marks a member of a localised asset as the value of one language; the asset's field map is
// built from these marks.
#include "engine/platform/SystemLanguage.h"

namespace UI::Localization {

class LocalizationFieldAttribute {
 public:
  explicit constexpr LocalizationFieldAttribute(engine::SystemLanguage language) : SystemLanguage(language) {}

  engine::SystemLanguage SystemLanguage;
};

}  // namespace UI::Localization
