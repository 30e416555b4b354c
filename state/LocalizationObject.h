#pragma once
// A settings asset that holds one value per language. A concrete type maps languages to the
// members holding them; a language without a member falls back to the default language.
#include <map>

#include "base/SettingReader.h"
#include "engine/core/JsonAsset.h"
#include "engine/platform/SystemLanguage.h"

namespace UI::Localization {

template <class T>
class LocalizationObject : public engine::JsonAsset {
 public:
  using Accessor = T& (*)(LocalizationObject&);
  using FieldMap = std::map<engine::SystemLanguage, Accessor>;

  virtual engine::SystemLanguage DefaultLanguage() const = 0;
  virtual const FieldMap& TranslationFieldMap() const = 0;

  // By the current interface language: Chinese for Chinese and simplified Chinese, else English
  // (traditional Chinese included).
  T GetTranslation() {
    engine::SystemLanguage lang = BRISEL::SettingReader::Asset()->Language;
    if (lang == engine::SystemLanguage::ChineseSimplified) lang = engine::SystemLanguage::Chinese;
    return GetTranslation(lang);
  }

  T GetTranslation(engine::SystemLanguage language) {
    const FieldMap& map = TranslationFieldMap();
    auto it = map.find(language);
    if (it == map.end()) it = map.find(DefaultLanguage());
    if (it == map.end()) return T{};
    return it->second(*this);
  }

  void SetTranslation(engine::SystemLanguage language, T value) {
    const FieldMap& map = TranslationFieldMap();
    auto it = map.find(language);
    if (it != map.end()) it->second(*this) = std::move(value);
  }

  operator T() { return GetTranslation(); }
};

}  // namespace UI::Localization
