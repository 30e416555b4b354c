#pragma once
// A settings asset that holds one value per language. A concrete type maps languages to the
// members holding them; a language without a member falls back to the default language.
#include <initializer_list>
#include <type_traits>
#include <map>
#include <utility>

#include "base/SettingReader.h"
#include "engine/core/JsonAsset.h"
#include "engine/platform/SystemLanguage.h"
#include "state/LocalizationFieldAttribute.h"

namespace UI::Localization {

template <class T>
class LocalizationObject : public engine::JsonAsset {
 public:
  // A member of a derived type, seen through this base (only used on objects of that type).
  using Member = T LocalizationObject::*;
  using TranslationMap = std::map<engine::SystemLanguage, Member>;

  virtual engine::SystemLanguage DefaultLanguage() const = 0;
  virtual const TranslationMap& TranslationFieldMap() const = 0;

  // The map of a concrete type from its marked members of type T; a later mark for the same
  // language replaces an earlier one. Built once per type by the type itself.
  template <class Owner>
  static TranslationMap CreateTranslationFieldMap(
      std::initializer_list<std::pair<LocalizationFieldAttribute, T Owner::*>> fields) {
    static_assert(std::is_base_of_v<LocalizationObject, Owner>);
    TranslationMap map;
    for (const auto& [attribute, member] : fields) map[attribute.SystemLanguage] = static_cast<Member>(member);
    return map;
  }

  // By the current interface language: Chinese for Chinese and simplified Chinese, else English
  // (traditional Chinese included).
  T GetTranslation() {
    engine::SystemLanguage lang = BRISEL::SettingReader::Asset()->Language;
    if (lang == engine::SystemLanguage::ChineseSimplified) lang = engine::SystemLanguage::Chinese;
    return GetTranslation(lang);
  }

  T GetTranslation(engine::SystemLanguage language) {
    const TranslationMap& map = TranslationFieldMap();
    auto it = map.find(language);
    if (it == map.end()) it = map.find(DefaultLanguage());
    if (it == map.end() || !it->second) return T{};
    return this->*(it->second);
  }

  void SetTranslation(engine::SystemLanguage language, T value) {
    const TranslationMap& map = TranslationFieldMap();
    auto it = map.find(language);
    if (it != map.end() && it->second) this->*(it->second) = std::move(value);
  }

  operator T() { return GetTranslation(); }
};

}  // namespace UI::Localization
