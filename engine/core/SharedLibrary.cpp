/*
 * Wraps dlopen and dlsym, keeping one handle and one error text that both Open and failed lookups
 * write to.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const std::string& soname) {
  if (handle_ && soname == soname_) return true;
  soname_ = soname;
  error_.clear();
  // Never closed: see the header.
  handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : soname + ": cannot be loaded";
    return false;
  }
  return true;
}

void* SharedLibrary::Symbol(const char* name) const {
  // On Linux a null handle would make dlsym search the whole process instead.
  if (!handle_ || !name) return nullptr;
  return dlsym(handle_, name);
}

void SharedLibrary::NoteMissing(const char* name) {
  // Missing names build one list, "libx has no a, b".
  if (error_.empty()) {
    error_ = soname_ + " has no " + name;
  } else {
    error_ += std::string(", ") + name;
  }
}

}  // namespace engine
