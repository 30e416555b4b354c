#include "engine/net/CurlLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

struct CurlLibrary::State {
  CurlLibrary curl;
  bool loaded = false;
  std::string error;
};

bool CurlLibrary::Load(std::string& error) {
  SharedLibrary lib;
  if (!lib.Open("libcurl.so.4")) {
    error = lib.error();
    return false;
  }
  bool all = true;
#define NZ_CURL_RESOLVE(name) all = lib.Resolve(name, "curl_" #name) && all;
  NZ_CURL_FUNCTIONS(NZ_CURL_RESOLVE)
#undef NZ_CURL_RESOLVE
  if (!all) {
    error = lib.error();
    return false;
  }
  if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    error = std::string("libcurl does not start: ") + easy_strerror(code);
    return false;
  }
  return true;
}

const CurlLibrary::State& CurlLibrary::Instance() {
  static const State state = [] {
    State s;
    s.loaded = s.curl.Load(s.error);
    if (!s.loaded) Log::Error("Web requests cannot be made (they fail): " + s.error);
    return s;
  }();
  return state;
}

const CurlLibrary* CurlLibrary::Get() { return Instance().loaded ? &Instance().curl : nullptr; }

const std::string& CurlLibrary::LoadError() { return Instance().error; }

}  // namespace engine
