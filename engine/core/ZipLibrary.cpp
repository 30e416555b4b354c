/*
 * Looks up each listed libzip function under its zip_ name; one missing symbol makes Resolve
 * return false.
 */
#include "engine/core/ZipLibrary.h"

namespace engine {

bool ZipLibrary::Resolve(SharedLibrary& lib, std::string& error) {
  bool all = true;
#define NZ_ZIP_RESOLVE(name) all = lib.Resolve(name, "zip_" #name) && all;
  NZ_ZIP_FUNCTIONS(NZ_ZIP_RESOLVE)
#undef NZ_ZIP_RESOLVE
  if (!all) error = lib.error();
  return all;
}

}  // namespace engine
