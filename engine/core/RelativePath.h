#pragma once
// Paths taken from outside (archive entries, names from a server or a list) that must stay inside
// the folder they are read into.
#include <string_view>

namespace engine {

class RelativePath {
 public:
  // True for a relative path of plain segments: not empty, no leading '/', no backslash, colon or
  // NUL, and no empty, "." or ".." segment.
  static bool IsSafe(std::string_view path);
};

}  // namespace engine
