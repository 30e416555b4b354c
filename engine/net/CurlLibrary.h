#pragma once
// The libcurl functions the game's HTTP code uses, resolved from the library (and the library
// initialised) when the first request is made: a run that sends nothing never loads it, nor
// the TLS, name-lookup and login libraries it pulls in.
#include <curl/curl.h>

#include <string>

#include "engine/core/LazyLibrary.h"

namespace engine {

#define NZ_CURL_FUNCTIONS(X)                                                                       \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo) X(easy_cleanup)       \
  X(easy_strerror) X(getdate) X(multi_init) X(multi_add_handle) X(multi_remove_handle)             \
  X(multi_perform) X(multi_poll) X(multi_info_read) X(multi_wakeup) X(multi_cleanup)               \
  X(slist_append) X(slist_free_all)

class CurlLibrary : public LazyLibrary<CurlLibrary> {
 public:
  static constexpr const char* kSoname = "libcurl.so.4";
  static constexpr const char* kWithout = "Web requests cannot be made (they fail)";
  bool Resolve(SharedLibrary& lib, std::string& error);

#define NZ_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  NZ_CURL_FUNCTIONS(NZ_CURL_MEMBER)
#undef NZ_CURL_MEMBER
};

}  // namespace engine
