#include "engine/platform/SdlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

struct SdlLibrary::State {
  SdlLibrary sdl;
  bool loaded = false;
  std::string error;
};

bool SdlLibrary::Load(std::string& error) {
  SharedLibrary lib;
  if (!lib.Open("libSDL2-2.0.so.0")) {
    error = lib.error();
    return false;
  }
  bool all = true;
#define NZ_SDL_RESOLVE(name) all = lib.Resolve(name, "SDL_" #name) && all;
  NZ_SDL_FUNCTIONS(NZ_SDL_RESOLVE)
#undef NZ_SDL_RESOLVE
  if (!all) error = lib.error();
  return all;
}

const SdlLibrary::State& SdlLibrary::Instance() {
  static const State state = [] {
    State s;
    s.loaded = s.sdl.Load(s.error);
    return s;
  }();
  return state;
}

const SdlLibrary* SdlLibrary::Get() { return Instance().loaded ? &Instance().sdl : nullptr; }

const std::string& SdlLibrary::LoadError() { return Instance().error; }

}  // namespace engine
