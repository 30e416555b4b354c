/*
 * Binds the listed curl_ functions, then initialises libcurl; failing at either step makes Resolve
 * return false.
 */
#include "engine/net/CurlLibrary.h"

namespace engine {

bool CurlLibrary::Resolve(SharedLibrary& lib, std::string& error) {
  bool all = true;
#define NZ_CURL_RESOLVE(name) all = lib.Resolve(name, "curl_" #name) && all;
  NZ_CURL_FUNCTIONS(NZ_CURL_RESOLVE)
#undef NZ_CURL_RESOLVE
  if (!all) {
    error = lib.error();
    return false;
  }
  // Comes after the check because global_init is itself one of the resolved pointers.
  if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    error = std::string("libcurl does not start: ") + easy_strerror(code);
    return false;
  }
  return true;
}

}  // namespace engine
