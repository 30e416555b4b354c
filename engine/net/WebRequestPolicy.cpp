#include "engine/net/WebRequestPolicy.h"

#include <mutex>

#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

std::mutex gMutex;
WebRequestPolicy::Limits gLimits;

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (!*text || (*text | 0x20) != (*prefix | 0x20)) return false;
  return true;
}

// Runs before every request of a transfer, the first and each one after a redirect: once a
// transfer has been on https it stays there, so nothing it sends goes out in the clear.
int BeforeRequest(void* user, char*, char*, int, int) {
  auto* guard = static_cast<WebRequestPolicy::Guard*>(user);
  char* url = nullptr;
  CurlLibrary::Api().easy_getinfo(static_cast<CURL*>(guard->curl), CURLINFO_EFFECTIVE_URL, &url);
  const bool https = url && StartsWithNoCase(url, "https:");
  if (https) guard->sawHttps = true;
  if (guard->sawHttps && !https) {
    guard->downgradeRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

}  // namespace

WebRequestPolicy::Limits WebRequestPolicy::limits() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gLimits;
}

void WebRequestPolicy::SetLimits(const Limits& limits) {
  std::lock_guard<std::mutex> lock(gMutex);
  gLimits = limits;
}

void WebRequestPolicy::Apply(void* handle, const Options& options, Guard& guard) {
  CURL* c = static_cast<CURL*>(handle);
  guard = Guard{};
  guard.curl = c;
  CurlLibrary::Api().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_PROTOCOLS_STR, options.allowFiles ? "http,https,file" : "http,https");
  CurlLibrary::Api().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  CurlLibrary::Api().easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_PREREQFUNCTION, &BeforeRequest);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_PREREQDATA, &guard);
  // Certificates are always checked; extra trust may be added, never less.
  CurlLibrary::Api().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  CurlLibrary::Api().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const Limits l = limits();
  guard.caFile = options.caFile.empty() ? l.caFile : options.caFile;
  if (!guard.caFile.empty()) CurlLibrary::Api().easy_setopt(c, CURLOPT_CAINFO, guard.caFile.c_str());
  CurlLibrary::Api().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
  if (options.timeoutMs > 0) CurlLibrary::Api().easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  // A server that accepts and then sends nothing ends the transfer too.
  const long stall = options.stallSeconds == 0 ? l.stallSeconds : options.stallSeconds;
  if (stall > 0) {
    CurlLibrary::Api().easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    CurlLibrary::Api().easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stall);
  }
  if (options.maxBodyBytes > 0)
    CurlLibrary::Api().easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
}

}  // namespace engine
