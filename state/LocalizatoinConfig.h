#pragma once
// One localised text: its asset name is the text key, with an English and a Chinese version.
#include <string>

#include "state/LocalizationObject.h"

class LocalizationSetting;

namespace UI::Localization {

class LocalizatoinConfig : public LocalizationObject<std::string> {
 public:
  std::string English;  // LocalizationFieldAttribute(English)
  std::string Chinese;  // LocalizationFieldAttribute(Chinese)

  template <class V>
  void Visit(V& v) {
    v("English", English);
    v("Chinese", Chinese);
  }

  // The marked members of this type by language, built on first use.
  static const TranslationMap& FieldMap();

  engine::SystemLanguage DefaultLanguage() const override { return engine::SystemLanguage::English; }
  const TranslationMap& TranslationFieldMap() const override { return FieldMap(); }

  // Authoring steps: entering this text into the table and checking it. The running game keeps
  // its table as it was loaded, so these change nothing.
  void AddToSetting();
  void AddValidateAction();
  void RemoveValidateAction();
};

}  // namespace UI::Localization
