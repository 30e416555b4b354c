#pragma once
// Masks unwanted words in a text a player typed: every listed word found is replaced by as many
// "*" as it has characters (counted in UTF-16 units). The list is built into the program. No
// input of the game uses it yet.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class SensitiveWord : public engine::Behaviour {
  NZ_COMPONENT(SensitiveWord, engine::Behaviour)

 public:
  static std::string CheckSensitive(const std::string& str);
  // The same with a list of one's own, in list order; empty entries are skipped.
  static std::string CheckSensitive(const std::string& str, const std::vector<std::string>& words);
  // The built-in list, split on first use.
  static const std::vector<std::string>& Words();
  // Length of a UTF-8 text in UTF-16 code units.
  static std::size_t Utf16Length(const std::string& text);
};
