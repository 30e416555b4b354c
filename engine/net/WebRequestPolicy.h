#pragma once
// How every HTTP(S) transfer of the game is set up, in one place: certificates always verified
// (extra trust may be added, never less), only http and https (local files where asked),
// redirects followed up to a limit and never from https back to plain http, a time-out for
// connecting and one for a transfer that stops moving, and a cap on what a reply may keep in memory.
//   WebRequestPolicy::Guard guard;
//   WebRequestPolicy::Apply(curl, {.caFile = ca, .timeoutMs = 5000}, guard);
//   ... run the transfer ...;  if (guard.downgradeRefused) -> WebRequestPolicy::kDowngradeError
#include <cstdint>
#include <string>

namespace engine {

class WebRequestPolicy {
 public:
  // A reply body kept in memory may hold this much; larger bodies go to a file.
  static constexpr std::uint64_t kMaxBodyInMemory = 64ull << 20;
  static constexpr long kMaxRedirects = 10;
  static constexpr const char* kDowngradeError = "Redirect from https to http refused";
  static constexpr const char* kTooLargeError = "Reply body too large";

  struct Options {
    // Extra certificates to trust (PEM file).
    std::string caFile;
    // The whole transfer; 0: none beyond the connect and stall limits.
    long timeoutMs = 0;
    bool followRedirects = true;
    bool allowFiles = false;
    // Seconds without a byte that end a transfer; 0: the default, < 0: the caller watches itself.
    long stallSeconds = 0;
    // An announced body above this fails at once; 0: no limit.
    std::uint64_t maxBodyBytes = 0;
  };

  // Per transfer; lives as long as the handle runs with it.
  struct Guard {
    void* curl = nullptr;
    bool sawHttps = false;
    bool downgradeRefused = false;
    std::string caFile;
  };

  struct Limits {
    long connectTimeoutMs = 15000;
    long stallSeconds = 30;
    // Extra certificates every transfer trusts (PEM file), e.g. a test's own authority.
    std::string caFile;
  };

  // Sets `curl` (a CURL easy handle) up; `guard` must outlive the transfer.
  static void Apply(void* curl, const Options& options, Guard& guard);
  // The defaults every transfer starts from (tests shorten them).
  static Limits limits();
  static void SetLimits(const Limits& limits);
};

}  // namespace engine
