/*
 * Takes elapsed time from the steady clock, which never jumps back, and dates from the system
 * clock; the fake clock derives its date from a start value plus accumulated seconds.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

SystemClock::SystemClock()
    : startNanos_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) {}

double SystemClock::RealtimeSeconds() const {
  auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  // Subtracting as integers first keeps the nanoseconds that a double of the full count would
  // round off.
  return double(now - startNanos_) * 1e-9;
}

std::int64_t SystemClock::UtcUnixMillis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int SystemClock::UtcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::int64_t FakeClock::UtcUnixMillis() const {
  return utcStartMillis_ + static_cast<std::int64_t>(std::llround(wallOffsetSeconds_ * 1000.0));
}

}  // namespace engine
