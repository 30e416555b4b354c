/*
 * Opens a zip archive over bytes it owns and reads single entries out of it through libzip. Open
 * loads the library, checks the archive and lists its files; Read then takes an index from that
 * list. The libzip handle points into data_, so the bytes must stay put and outlive it.
 */
#include "engine/core/ZipArchive.h"

#include "engine/core/RelativePath.h"
#include "engine/core/ZipLibrary.h"

namespace engine {

// The body runs before the members are destroyed, so libzip lets go while data_ still exists. A
// null handle means Open failed early, and the library is then not touched.
ZipArchive::~ZipArchive() {
  if (archive_) ZipLibrary::Api().discard(archive_);
}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::vector<std::uint8_t> bytes, std::size_t maxEntries,
                                             std::string& why) {
  // libzip takes an empty file for an empty archive; an unfinished download is no archive. The
  // smallest archive is its 22-byte directory end.
  if (bytes.size() < 22) {
    why = "too short";
    return nullptr;
  }
  if (!ZipLibrary::Get()) {
    why = ZipLibrary::LoadError();
    return nullptr;
  }
  std::unique_ptr<ZipArchive> archive(new ZipArchive());
  // Stored first because the source below is told not to own the buffer (the 0) and keeps pointing
  // into it.
  archive->data_ = std::move(bytes);
  zip_error_t error;
  ZipLibrary::Api().error_init(&error);
  zip_source_t* source = ZipLibrary::Api().source_buffer_create(archive->data_.data(), archive->data_.size(), 0, &error);
  zip_t* handle = source ? ZipLibrary::Api().open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!handle) {
    why = ZipLibrary::Api().error_strerror(&error);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (source) ZipLibrary::Api().source_free(source);
    ZipLibrary::Api().error_fini(&error);
    return nullptr;
  }
  ZipLibrary::Api().error_fini(&error);
  // From here the destructor releases the handle, so the later failures can just return.
  archive->archive_ = handle;
  const zip_int64_t count = ZipLibrary::Api().get_num_entries(handle, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > maxEntries) {
    why = "it holds too many entries";
    return nullptr;
  }
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = ZipLibrary::Api().get_name(handle, i, ZIP_FL_ENC_GUESS);
    if (!raw) continue;
    std::string name = raw;
    if (!name.empty() && name.back() == '/') continue;  // a folder
    if (!RelativePath::IsSafe(name)) {
      why = "it holds an entry outside its folder: " + name;
      return nullptr;
    }
    // The libzip index is kept because skipped entries shift positions: with "a/" and "a/b.txt",
    // files_[0] has index 1.
    archive->files_.push_back({std::move(name), i});
  }
  return archive;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::Read(std::uint64_t index, std::uint64_t maxBytes,
                                                          std::string& why) const {
  zip_stat_t st;
  ZipLibrary::Api().stat_init(&st);
  if (ZipLibrary::Api().stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  // Tested before the buffer is allocated, so the size an entry declares cannot demand more memory
  // than the caller allows.
  if (st.size > maxBytes) {
    why = "is too large to read";
    return std::nullopt;
  }
  zip_file_t* file = ZipLibrary::Api().fopen_index(archive_, index, 0);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
  const zip_int64_t got = bytes.empty() ? 0 : ZipLibrary::Api().fread(file, bytes.data(), bytes.size());
  ZipLibrary::Api().fclose(file);
  // A short read fails too, so the caller never gets a partly filled buffer.
  if (got < 0 || static_cast<std::uint64_t>(got) != st.size) {
    why = "could not be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
