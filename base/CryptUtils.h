#pragma once
// Digests: MD5 as 32 upper-case hex digits (request signatures lower-case it) and CRC-32.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CryptUtils {
 public:
  static std::string Md5(std::span<const std::uint8_t> bytes);
  static std::string Md5(const std::vector<std::uint8_t>& bytes) { return Md5(std::span<const std::uint8_t>(bytes)); }
  // The text's bytes as they are (UTF-8 throughout the game).
  static std::string Md5(std::string_view text);
  // The IEEE 802.3 check value, as the signed integer with the same bits.
  static std::int32_t CRC32(std::span<const std::uint8_t> bytes);
  static std::int32_t CRC32(const std::vector<std::uint8_t>& bytes) { return CRC32(std::span<const std::uint8_t>(bytes)); }
};
