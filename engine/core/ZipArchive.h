#pragma once
// A zip archive read from bytes in memory (stored or deflated entries), for content packed as
// one file. It is checked when it opens: the bytes must be a whole archive, hold at most the
// given number of entries, and every file entry's name must stay inside the archive's folder
// (RelativePath::IsSafe). Folder entries are not listed. Nothing is checked against a crc here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ZipArchive {
 public:
  struct File {
    std::string name;  // as stored
    std::uint64_t index = 0;
  };

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Null when the bytes are no such archive; `why` then says what was wrong.
  static std::unique_ptr<ZipArchive> Open(std::vector<std::uint8_t> bytes, std::size_t maxEntries, std::string& why);

  // The file entries, in archive order.
  const std::vector<File>& files() const { return files_; }
  // An entry's bytes; none when it cannot be read or is larger than `maxBytes` (then `why` says so;
  // it stays empty when the entry is not there).
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t index, std::uint64_t maxBytes, std::string& why) const;

 private:
  ZipArchive() = default;

  std::vector<std::uint8_t> data_;  // the archive reads from these bytes
  zip* archive_ = nullptr;
  std::vector<File> files_;
};

}  // namespace engine
