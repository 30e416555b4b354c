#pragma once
// The base of a table of one library's functions that is filled the first time it is asked for,
// from any thread, and then kept for the life of the process:
//   class ZipLibrary : public LazyLibrary<ZipLibrary> {
//     static constexpr const char* kSoname = "libzip.so.4";
//     static constexpr const char* kWithout = "Archives cannot be read";  // logged once; or null
//     bool Resolve(SharedLibrary& lib, std::string& error);  // fills the table; false with error
//     decltype(&::zip_open) open = nullptr; ...
//   };
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

template <class Table>
class LazyLibrary {
 public:
  // The loaded table, or null when the library or one of its functions is missing.
  static const Table* Get() {
    const State& s = Instance();
    return s.loaded ? &s.table : nullptr;
  }
  // Why Get() is null (for the caller's own message).
  static const std::string& LoadError() { return Instance().error; }
  // For code holding something the library made (so it is loaded).
  static const Table& Api() { return *Get(); }

 private:
  struct State {
    Table table;
    bool loaded = false;
    std::string error;
  };

  static const State& Instance() {
    static const State state = [] {
      State s;
      SharedLibrary lib;
      if (!lib.Open(Table::kSoname)) {
        s.error = lib.error();
      } else {
        s.loaded = s.table.Resolve(lib, s.error);
      }
      if (!s.loaded && Table::kWithout) Log::Error(std::string(Table::kWithout) + ": " + s.error);
      return s;
    }();
    return state;
  }
};

}  // namespace engine
