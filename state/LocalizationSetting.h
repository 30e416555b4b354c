#pragma once
// The table of localised texts (resource "Localization Setting"): every text asset, found by its
// name, and the font names per language. Fonts themselves join with the interface module.
#include <map>
#include <string>
#include <vector>

#include "base/PerRun.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Ref.h"
#include "state/LocalizatoinConfig.h"

class LocalizationSetting : public engine::JsonAsset {
 public:
  static constexpr const char* LOCALIZATION_LOST = "Error-Localization Lost: ";

  std::string EnglishFont;
  std::string ChineseFont;
  std::vector<engine::AssetRef<UI::Localization::LocalizatoinConfig>> m_Configs;
  // By asset name; a later asset of the same name replaces an earlier one.
  std::map<std::string, engine::Ref<UI::Localization::LocalizatoinConfig>> Dic_Config;
  // The font of the current language, under "Font/".
  std::string nowFont;

  template <class V>
  void Visit(V& v) {
    v("EnglishFont", EnglishFont);
    v("ChineseFont", ChineseFont);
    v("m_Configs", m_Configs);
  }

  // The loaded table, kept for the run.
  static PerRun<engine::Ref<LocalizationSetting>> _Instance;

  static LocalizationSetting* Instance();
  // The key's text in the current language; an unknown key logs and gives the key itself.
  static std::string GetString(const std::string& key);

  void OnLoaded() override;
  // Chinese font for Chinese, simplified and traditional Chinese; English font otherwise.
  void InitFont();
  const std::string& LocalizationFont();
  bool IsUpdateFont();
  // The first listed text whose English or Chinese version equals `text`.
  UI::Localization::LocalizatoinConfig* GetConfig(const std::string& text);
  void BuildDictionary();

  // Authoring steps (listing, pruning and ordering the text assets). The running game keeps the
  // table as it was loaded: the dictionary and which of two same-named texts answers stay put.
  void AddConfig(UI::Localization::LocalizatoinConfig* config);
  void RemoveConfig(UI::Localization::LocalizatoinConfig* config);
  void CheckNullValue();
  void SortByID();
  void LoadAll();
};
