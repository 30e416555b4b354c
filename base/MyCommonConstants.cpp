#include "base/MyCommonConstants.h"

#include <chrono>
#include <cstdint>

namespace BRISEL {

std::mt19937& MyCommonConstants::SystemRandom() {
  static std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

double MyCommonConstants::NextDouble() {
  // generate_canonical may round up to 1.0 on some libraries; a 53-bit draw cannot.
  std::mt19937& g = SystemRandom();
  const std::uint64_t hi = g() >> 5;  // 27 bits
  const std::uint64_t lo = g() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

}  // namespace BRISEL
