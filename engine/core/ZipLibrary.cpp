#include "engine/core/ZipLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

struct ZipLibrary::State {
  ZipLibrary zip;
  bool loaded = false;
  std::string error;
};

bool ZipLibrary::Load(std::string& error) {
  SharedLibrary lib;
  if (!lib.Open("libzip.so.4")) {
    error = lib.error();
    return false;
  }
  bool all = true;
#define NZ_ZIP_RESOLVE(name) all = lib.Resolve(name, "zip_" #name) && all;
  NZ_ZIP_FUNCTIONS(NZ_ZIP_RESOLVE)
#undef NZ_ZIP_RESOLVE
  if (!all) error = lib.error();
  return all;
}

const ZipLibrary::State& ZipLibrary::Instance() {
  static const State state = [] {
    State s;
    s.loaded = s.zip.Load(s.error);
    if (!s.loaded) Log::Error("Archives cannot be read or written: " + s.error);
    return s;
  }();
  return state;
}

const ZipLibrary* ZipLibrary::Get() { return Instance().loaded ? &Instance().zip : nullptr; }

const std::string& ZipLibrary::LoadError() { return Instance().error; }

}  // namespace engine
