/*
 * Gives translated texts by asset name and picks the font name from the language setting. Loading
 * fills the font name and the dictionary, which GetString then reads through the shared table;
 * GetConfig works the other way, from a text back to its entry.
 */
#include "state/LocalizationSetting.h"

#include "base/SettingReader.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

using UI::Localization::LocalizatoinConfig;

namespace {
std::string FontNameFor(const LocalizationSetting& s) {
  const auto lang = BRISEL::SettingReader::Asset()->Language;
  const bool chinese = lang == engine::SystemLanguage::Chinese || lang == engine::SystemLanguage::ChineseSimplified ||
                       lang == engine::SystemLanguage::ChineseTraditional;
  return "Font/" + (chinese ? s.ChineseFont : s.EnglishFont);
}
}  // namespace

PerRun<engine::Ref<LocalizationSetting>> LocalizationSetting::_Instance;

LocalizationSetting* LocalizationSetting::Instance() {
  engine::Ref<LocalizationSetting>& kept = *_Instance;
  // A failed load leaves the kept reference null, so the next call tries again.
  if (!kept) kept = engine::Ref<LocalizationSetting>(engine::LoadSettings<LocalizationSetting>("Localization Setting"));
  return kept.get();
}

void LocalizationSetting::OnLoaded() {
  InitFont();
  BuildDictionary();
}

void LocalizationSetting::BuildDictionary() {
  Dic_Config.clear();
  for (auto& ref : m_Configs)
    if (LocalizatoinConfig* c = ref.get()) Dic_Config[c->name()] = c;
}

std::string LocalizationSetting::GetString(const std::string& key) {
  LocalizationSetting* s = Instance();
  if (s) {
    auto it = s->Dic_Config.find(key);
    if (it != s->Dic_Config.end())
      if (LocalizatoinConfig* c = it->second.get()) return c->GetTranslation();
  }
  // Reached with no table, an unknown key or a null entry.
  engine::Log::Error(std::string(LOCALIZATION_LOST) + ": " + key);
  return key;
}

void LocalizationSetting::InitFont() { nowFont = FontNameFor(*this); }

const std::string& LocalizationSetting::LocalizationFont() {
  // Empty means InitFont has not run, since its result holds at least "Font/".
  if (nowFont.empty()) InitFont();
  return nowFont;
}

// Only compares: after a switch to a language with another font name it stays true until InitFont
// runs.
bool LocalizationSetting::IsUpdateFont() { return nowFont != FontNameFor(*this); }

LocalizatoinConfig* LocalizationSetting::GetConfig(const std::string& text) {
  // Searches the list, so a text replaced in the dictionary by a namesake can still be found.
  for (auto& ref : m_Configs)
    if (LocalizatoinConfig* c = ref.get(); c && (c->Chinese == text || c->English == text)) return c;
  return nullptr;
}

void LocalizationSetting::AddConfig(LocalizatoinConfig*) {}
void LocalizationSetting::RemoveConfig(LocalizatoinConfig*) {}
void LocalizationSetting::CheckNullValue() {}
void LocalizationSetting::SortByID() {}
void LocalizationSetting::LoadAll() {}

NZ_SETTINGS_TEXT(LocalizationSetting);
