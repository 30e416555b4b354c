#pragma once
// Replaces a file as a whole: the bytes go to a temporary file beside it, are flushed to the disk,
// and the temporary file is renamed over the target. A reader or a crash sees the old file or the
// new one, never a part of either.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
 public:
  // False (with the reason in `error`) when the file could not be replaced; the old one is then
  // left as it was and no temporary file stays behind.
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
