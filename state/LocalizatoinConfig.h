#pragma once
// One localised text: its asset name is the text key, with an English and a Chinese version.
#include <string>

#include "state/LocalizationObject.h"

namespace UI::Localization {

class LocalizatoinConfig : public LocalizationObject<std::string> {
 public:
  std::string English;
  std::string Chinese;

  template <class V>
  void Visit(V& v) {
    v("English", English);
    v("Chinese", Chinese);
  }

  static const FieldMap& FieldMapOfType();

  engine::SystemLanguage DefaultLanguage() const override { return engine::SystemLanguage::English; }
  const FieldMap& TranslationFieldMap() const override { return FieldMapOfType(); }
};

}  // namespace UI::Localization
