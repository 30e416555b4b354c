#pragma once
// The libzip functions the game uses, resolved from the library when an archive is first read
// or written: only bundles and packed logs are archives, so most runs never load it (nor the
// crypto library it pulls in).
#include <zip.h>

#include <string>

#include "engine/core/LazyLibrary.h"

namespace engine {

#define NZ_ZIP_FUNCTIONS(X)                                                                         \
  X(open) X(open_from_source) X(close) X(discard) X(strerror) X(error_init) X(error_init_with_code) \
  X(error_strerror) X(error_fini) X(get_num_entries) X(get_name) X(stat_init) X(stat_index)         \
  X(fopen_index) X(fread) X(fclose) X(file_strerror) X(file_add) X(file_set_mtime)                  \
  X(set_file_compression) X(source_buffer) X(source_buffer_create) X(source_keep) X(source_free)    \
  X(source_open) X(source_read) X(source_close) X(source_stat)

class ZipLibrary : public LazyLibrary<ZipLibrary> {
 public:
  static constexpr const char* kSoname = "libzip.so.4";
  static constexpr const char* kWithout = "Archives cannot be read or written";
  bool Resolve(SharedLibrary& lib, std::string& error);

#define NZ_ZIP_MEMBER(name) decltype(&::zip_##name) name = nullptr;
  NZ_ZIP_FUNCTIONS(NZ_ZIP_MEMBER)
#undef NZ_ZIP_MEMBER
};

}  // namespace engine
