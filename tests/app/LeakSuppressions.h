#pragma once
// Leak-checker suppressions for tests that open windows: the system's OpenGL, X11, SDL and D-Bus
// libraries keep allocations until exit. Only those libraries are listed, never our own code.
#include <string>

namespace nztest {

class LeakSuppressions {
 public:
  // One "leak:<library>" line per library.
  static const char* Text();
  // Writes them to `dir`/lsan.supp and returns an LSAN_OPTIONS value using that file (for child
  // processes).
  static std::string OptionsForChild(const std::string& dir);
};

}  // namespace nztest
