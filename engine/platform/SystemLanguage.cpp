/*
 * Reads the session language from environment variables by locale prefix, and turns language
 * values into their names.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::string SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::English: return "English";
    case SystemLanguage::French: return "French";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Unknown: return "Unknown";
  }
  return std::to_string(static_cast<int>(language));
}

SystemLanguage GetSystemLanguage() {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // A variable that is set but empty is passed over: with LC_ALL empty and LANG=fr_FR.UTF-8 the
    // result is French.
    if (v && *v) {
      locale = v;
      break;
    }
  }
  // substr stops at the end of a short locale, so an empty one matches no prefix.
  auto starts = [&](std::string_view p) { return locale.substr(0, p.size()) == p; };
  if (starts("zh")) {
    // Prefixes ignore what follows, so zh_TW.UTF-8 counts as zh_TW.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO")) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  if (starts("en")) return SystemLanguage::English;
  if (starts("fr")) return SystemLanguage::French;
  return SystemLanguage::Unknown;
}

}  // namespace engine
