/*
 * Packs files into ZIP archives and unpacks them through libzip. Both CreateZip forms store the
 * prefix to cut in one shared slot and then call Pack, which walks the paths with AddPath and
 * writes the archive only when it closes it. UnzipFile goes the other way, entry by entry, and
 * checks each target path before it creates anything for it. An opened archive must be closed or
 * discarded on every way out.
 */
#include "base/ZipHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/ZipLibrary.h"

namespace fs = std::filesystem;

namespace {

// The most bytes one extraction read takes: a 5000-byte entry needs at least three reads, then one
// more that returns 0 and ends the loop.
constexpr std::size_t kChunk = 2048;

std::string ZipError(zip_t* archive) { return engine::ZipLibrary::Api().strerror(archive); }

// A failed open leaves no archive to ask for its error, so the text is built from the code. It is
// copied into a string before error_fini releases the error's own storage.
std::string OpenError(int code) {
  zip_error_t error;
  engine::ZipLibrary::Api().error_init_with_code(&error, code);
  std::string text = engine::ZipLibrary::Api().error_strerror(&error);
  engine::ZipLibrary::Api().error_fini(&error);
  return text;
}

// Adds one file, or a folder's files recursively, to the archive.
bool AddPath(zip_t* archive, const fs::path& path, const std::string& root, const fs::path& dest, int& entries) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    fs::directory_iterator it(path, ec);
    if (ec) {
      engine::Log::Error("Cannot list " + path.string() + ": " + ec.message());
      return false;
    }
    for (const fs::directory_entry& entry : it) {
      if (!AddPath(archive, entry.path(), root, dest, entries)) return false;
    }
    return true;
  }
  // An archive written into the folder it packs would otherwise swallow its older self.
  if (fs::equivalent(path, dest, ec)) return true;

  // Opening at the end makes tellg give the file's size; the seek back to 0 must come before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    engine::Log::Error("Cannot read " + path.string());
    return false;
  }
  const std::streamoff length = in.tellg();
  in.seekg(0);
  // libzip frees the buffer when the archive is written.
  void* bytes = std::malloc(length > 0 ? static_cast<std::size_t>(length) : 1);
  // An empty file passes this test: it reads zero bytes into its one-byte buffer and is packed as
  // an empty entry.
  if (!bytes || !in.read(static_cast<char*>(bytes), length)) {
    std::free(bytes);
    engine::Log::Error("Cannot read " + path.string());
    return false;
  }
  // With root "/data/pack/", the file "/data/pack/img/a.png" becomes "img/a.png". A path that does
  // not begin with the root keeps its full text as its name.
  std::string name = path.string();
  if (name.compare(0, root.size(), root) == 0) name.erase(0, root.size());
  std::replace(name.begin(), name.end(), '\\', '/');

  // The last argument hands the buffer to the source. If no source is made, the buffer is still
  // ours and has to be freed here.
  zip_source_t* source = engine::ZipLibrary::Api().source_buffer(archive, bytes, static_cast<zip_uint64_t>(length), 1);
  if (!source) {
    std::free(bytes);
    engine::Log::Error("Cannot pack " + path.string() + ": " + ZipError(archive));
    return false;
  }
  // A successful add gives the source to the archive; after a failed one it must be freed here,
  // which frees the buffer with it. An entry of the same name is replaced, so of two equal names
  // the later file stays.
  const zip_int64_t index = engine::ZipLibrary::Api().file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    engine::ZipLibrary::Api().source_free(source);
    engine::Log::Error("Cannot pack " + path.string() + " as " + name + ": " + ZipError(archive));
    return false;
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (engine::ZipLibrary::Api().set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
      engine::ZipLibrary::Api().file_set_mtime(archive, at, std::time(nullptr), 0) != 0) {
    engine::Log::Error("Cannot pack " + path.string() + ": " + ZipError(archive));
    return false;
  }
  ++entries;
  return true;
}

// libzip writes no file for an archive without entries; a bare end record is a valid empty archive.
bool WriteEmptyArchive(const std::string& dest) {
  // Only the first four bytes are given; the language fills the other 18 with zeros.
  static const char kEndRecord[22] = {'P', 'K', 5, 6};
  std::ofstream out(dest, std::ios::binary | std::ios::trunc);
  out.write(kEndRecord, sizeof kEndRecord);
  if (!out) {
    engine::Log::Error("Cannot write " + dest);
    return false;
  }
  return true;
}

// Whether `path` lies strictly below `root` (both normalised).
bool Below(const fs::path& path, const fs::path& root) {
  // Below "/out", "/out/a/b" gives "a/b" and passes, while "/out-2/a" gives "../out-2/a" and is
  // refused, though its text begins like the root. The root itself gives "." and is refused too.
  const fs::path relative = path.lexically_relative(root);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

}  // namespace

// Shared by all calls: packing overwrites the value, AddPath receives it through Pack, and it
// stays set after the call ends.
std::string& ZipHelper::RootPathSlot() {
  static PerRun<std::string> root;
  return root.Get();
}

const std::string& ZipHelper::rootPath() { return RootPathSlot(); }

bool ZipHelper::CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
  std::string source = sourceFilePath;
  // The separator has to be part of the prefix that is cut: without it "/data/pack/a.txt" would be
  // named "/a.txt".
  if (source.empty() || source.back() != fs::path::preferred_separator) source += fs::path::preferred_separator;
  RootPathSlot() = source;
  std::error_code ec;
  if (!fs::is_directory(source, ec)) {
    engine::Log::Error("Cannot pack " + source + ": no such folder");
    return false;
  }
  return Pack({source}, destinationZipFilePath);
}

bool ZipHelper::CreateZip(const std::vector<std::string>& files, const std::string& parentPath, const std::string& dest) {
  RootPathSlot() = parentPath;
  return Pack(files, dest);
}

bool ZipHelper::Pack(const std::vector<std::string>& paths, const std::string& dest) {
  // The library must be loaded before its functions are called through Api().
  if (!engine::ZipLibrary::Get()) {
    engine::Log::Error("Cannot create " + dest + ": " + engine::ZipLibrary::LoadError());
    return false;
  }
  int code = 0;
  zip_t* archive = engine::ZipLibrary::Api().open(dest.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    engine::Log::Error("Cannot create " + dest + ": " + OpenError(code));
    return false;
  }
  int entries = 0;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      engine::Log::Error("Cannot pack " + path + ": no such file or folder");
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
    if (!AddPath(archive, path, RootPathSlot(), dest, entries)) {
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
  }
  // A failed close leaves the archive open, so its error can still be read and it must be
  // discarded. After a successful close the handle is gone.
  if (engine::ZipLibrary::Api().close(archive) != 0) {
    engine::Log::Error("Cannot write " + dest + ": " + ZipError(archive));
    engine::ZipLibrary::Api().discard(archive);
    return false;
  }
  // The count is also 0 when the folder holds nothing but the destination archive, which AddPath
  // passes over.
  return entries > 0 || WriteEmptyArchive(dest);
}

bool ZipHelper::UnzipFile(const std::string& srcDirPath, const std::string& destDirPath) {
  // An empty name would turn into a bare separator below, which is the root of the file system.
  if (destDirPath.empty()) {
    engine::Log::Error("Cannot unzip " + srcDirPath + ": no destination folder");
    return false;
  }
  std::string dest = destDirPath;
  if (dest.back() != fs::path::preferred_separator) dest += fs::path::preferred_separator;
  std::error_code ec;
  fs::create_directories(dest, ec);
  if (ec) {
    engine::Log::Error("Cannot create " + dest + ": " + ec.message());
    return false;
  }
  if (!engine::ZipLibrary::Get()) {
    engine::Log::Error("Cannot open " + srcDirPath + ": " + engine::ZipLibrary::LoadError());
    return false;
  }
  int code = 0;
  zip_t* archive = engine::ZipLibrary::Api().open(srcDirPath.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    engine::Log::Error("Cannot open " + srcDirPath + ": " + OpenError(code));
    return false;
  }
  // Two forms of the destination are kept: root is normalised as text only, realRoot has its links
  // resolved. Each is compared with a target treated the same way; mixing them would refuse every
  // entry when the destination is itself reached through a link.
  const fs::path root = fs::path(dest).lexically_normal();
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  const zip_int64_t count = engine::ZipLibrary::Api().get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* rawName = engine::ZipLibrary::Api().get_name(archive, index, 0);
    if (!rawName) {
      engine::Log::Error("Cannot unzip " + srcDirPath + ": " + ZipError(archive));
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
    const std::string name = rawName;
    // The name is joined as text because the path operator would let an absolute name replace the
    // destination. With "/out/", the name "/a" becomes "/out/a", and "../x" becomes "/x", which
    // the next test refuses.
    const fs::path target = fs::path(dest + name).lexically_normal();
    if (!Below(target, root)) {
      engine::Log::Warning("Skipped the archive entry " + name + ": it lies outside " + dest);
      continue;
    }
    // A symbolic link already in the destination must not carry an entry, or the folders made
    // for it, out of it.
    const fs::path real = fs::weakly_canonical(target, ec);
    // Links are resolved in the part of the path that exists and the rest is kept as text, so this
    // also works for targets not yet created.
    if (ec || !Below(real, realRoot)) {
      engine::Log::Warning("Skipped the archive entry " + name + ": it lies outside " + dest);
      continue;
    }
    // The name cannot be empty here: an empty one gives the destination itself, which was skipped
    // above.
    const bool isFolder = name.back() == '/';
    // An archive may list a file without an entry for its folder, so the parent folder is made for
    // files as well.
    const fs::path folder = isFolder ? target : target.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
      engine::Log::Error("Cannot create " + folder.string() + ": " + ec.message());
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
    if (isFolder) continue;

    zip_file_t* entry = engine::ZipLibrary::Api().fopen_index(archive, index, 0);
    if (!entry) {
      engine::Log::Error("Cannot unzip " + name + ": " + ZipError(archive));
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char chunk[kChunk];
    zip_int64_t read = 0;
    bool failed = !out;
    while (!failed && (read = engine::ZipLibrary::Api().fread(entry, chunk, kChunk)) > 0) {
      failed = !out.write(chunk, read);
    }
    // The text is copied before fclose frees the entry it belongs to. A negative read means the
    // entry failed; when the output failed instead, read is 0 or more.
    const std::string entryError = read < 0 ? engine::ZipLibrary::Api().file_strerror(entry) : "";
    engine::ZipLibrary::Api().fclose(entry);
    if (failed || read < 0) {
      engine::Log::Error("Cannot unzip " + name + " to " + target.string() + ": " +
                         (read < 0 ? entryError : std::string("write failed")));
      engine::ZipLibrary::Api().discard(archive);
      return false;
    }
  }
  // Nothing was changed, so the archive is released without writing.
  engine::ZipLibrary::Api().discard(archive);
  return true;
}
