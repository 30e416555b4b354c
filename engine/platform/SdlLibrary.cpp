/*
 * Looks up the listed SDL functions by name, carrying on past a miss, and fails if one is absent.
 */
#include "engine/platform/SdlLibrary.h"

namespace engine {

bool SdlLibrary::Resolve(SharedLibrary& lib, std::string& error) {
  bool all = true;
#define NZ_SDL_RESOLVE(name) all = lib.Resolve(name, "SDL_" #name) && all;
  NZ_SDL_FUNCTIONS(NZ_SDL_RESOLVE)
#undef NZ_SDL_RESOLVE
  if (!all) error = lib.error();
  return all;
}

}  // namespace engine
