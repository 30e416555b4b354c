#pragma once
// The device's interface language as the platform reports it. The numbers are stable: saved
// settings and design data store them.
#include <string>

namespace engine {

enum class SystemLanguage : int {
  Chinese = 6,
  English = 10,
  French = 14,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The enumeration name of a value ("English", "ChineseSimplified"); a number without a name gives
// its decimal text.
std::string SystemLanguageName(SystemLanguage language);

// The language of the desktop session, from LC_ALL, LC_MESSAGES or LANG (first one set):
// zh_TW / zh_HK / zh_MO -> ChineseTraditional, other zh -> ChineseSimplified, en -> English,
// fr -> French, anything else (C, POSIX, unset) -> Unknown.
SystemLanguage GetSystemLanguage();

}  // namespace engine
