#pragma once
// A system library opened when it is first needed rather than linked: a headless run never maps
// the window, sound, vector-art or HTTP libraries (their pages and load-time work are most of a
// small run's memory). An opened library stays loaded until the process ends: its own state
// and threads outlive any one caller, and leak reports can only name libraries still mapped.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens the library by its versioned file name, as the system's loader finds it; false with
  // error() set. Opening it again is cheap.
  bool Open(const std::string& soname);
  bool isOpen() const { return handle_ != nullptr; }

  // A symbol of the library or of the libraries it depends on; null when missing.
  void* Symbol(const char* name) const;
  // The named function typed as the library's header declares it (pass `decltype(&name)`'s
  // target); false when missing, with the name added to missing().
  template <typename F>
  bool Resolve(F*& fn, const char* name) {
    fn = reinterpret_cast<F*>(Symbol(name));
    if (!fn) NoteMissing(name);
    return fn != nullptr;
  }

  const std::string& soname() const { return soname_; }
  // Why Open failed, or which functions Resolve did not find (a library too old for the game).
  const std::string& error() const { return error_; }

 private:
  void NoteMissing(const char* name);

  void* handle_ = nullptr;
  std::string soname_;
  std::string error_;
};

}  // namespace engine
