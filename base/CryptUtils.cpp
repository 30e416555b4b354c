/*
 * Computes MD5 through libcrypto, loaded at run time, and CRC-32 through zlib, called directly.
 * The MD5 overloads all end in the span one, which fetches the resolved function pointers and
 * turns the 16 digest bytes into hex text.
 */
#include "base/CryptUtils.h"

#include <algorithm>

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/core/LazyLibrary.h"

namespace {
// Digests are only taken to sign what is sent, so the crypto library is loaded with the first one.
struct Digests : engine::LazyLibrary<Digests> {
  static constexpr const char* kSoname = "libcrypto.so.3";
  static constexpr const char* kWithout = "MD5 digests cannot be taken";
  bool Resolve(engine::SharedLibrary& lib, std::string& error) {
    const bool all = lib.Resolve(digest, "EVP_Digest") && lib.Resolve(md5, "EVP_md5");
    if (!all) error = lib.error();
    return all;
  }
  decltype(&::EVP_Digest) digest = nullptr;
  decltype(&::EVP_md5) md5 = nullptr;
};
}  // namespace

std::string CryptUtils::Md5(std::span<const std::uint8_t> bytes) {
  const Digests* crypto = Digests::Get();
  // Without the library the result is an empty string, so empty means that no digest was taken;
  // empty input still gives 32 digits.
  if (!crypto) return std::string();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (crypto->digest(bytes.data(), bytes.size(), digest, &length, crypto->md5(), nullptr) != 1 || length != 16) {
    engine::Log::Error("MD5 digest failed");
    return std::string();
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(32);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: byte 0x3A gives '3', then 'A'.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0F]);
  }
  return out;
}

std::string CryptUtils::Md5(std::string_view text) {
  return Md5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::int32_t CryptUtils::CRC32(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most uInt bytes per call.
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    // At most 1 GiB goes into one call, so the cast to uInt cannot cut the length; crc carries the
    // running value from chunk to chunk.
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - offset, 1u << 30);
    crc = crc32(crc, bytes.data() + offset, static_cast<uInt>(chunk));
    offset += chunk;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}
