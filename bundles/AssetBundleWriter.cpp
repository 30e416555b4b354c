#include "bundles/AssetBundleWriter.h"

#include <filesystem>
#include <fstream>

#include "bundles/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/ZipLibrary.h"

namespace AssetBundles {

std::optional<std::vector<std::uint8_t>> AssetBundleWriter::Pack(const Entries& entries) {
  if (!engine::ZipLibrary::Get()) return std::nullopt;
  zip_error_t error;
  engine::ZipLibrary::Api().error_init(&error);
  zip_source_t* target = engine::ZipLibrary::Api().source_buffer_create(nullptr, 0, 0, &error);
  if (!target) {
    engine::ZipLibrary::Api().error_fini(&error);
    return std::nullopt;
  }
  // The archive writes back into the source, which outlives it for reading the bytes.
  engine::ZipLibrary::Api().source_keep(target);
  zip_t* archive = engine::ZipLibrary::Api().open_from_source(target, ZIP_TRUNCATE, &error);
  engine::ZipLibrary::Api().error_fini(&error);
  if (!archive) {
    engine::ZipLibrary::Api().source_free(target);
    engine::ZipLibrary::Api().source_free(target);
    return std::nullopt;
  }
  bool ok = true;
  for (const auto& [name, bytes] : entries) {
    if (!Utils::IsSafeFileName(name)) {
      engine::Log::Error("A bundle entry may not leave the bundle folder: " + name);
      ok = false;
      break;
    }
    zip_source_t* data = engine::ZipLibrary::Api().source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!data || engine::ZipLibrary::Api().file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (data) engine::ZipLibrary::Api().source_free(data);
      ok = false;
      break;
    }
  }
  if (!ok) {
    engine::ZipLibrary::Api().discard(archive);
    engine::ZipLibrary::Api().source_free(target);
    return std::nullopt;
  }
  if (engine::ZipLibrary::Api().close(archive) != 0) {
    engine::Log::Error(std::string("Cannot pack a bundle: ") + engine::ZipLibrary::Api().strerror(archive));
    engine::ZipLibrary::Api().discard(archive);
    engine::ZipLibrary::Api().source_free(target);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  zip_stat_t st;
  engine::ZipLibrary::Api().stat_init(&st);
  if (engine::ZipLibrary::Api().source_stat(target, &st) == 0 && engine::ZipLibrary::Api().source_open(target) == 0) {
    out.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t got = out.empty() ? 0 : engine::ZipLibrary::Api().source_read(target, out.data(), out.size());
    engine::ZipLibrary::Api().source_close(target);
    if (got < 0 || static_cast<std::size_t>(got) != out.size()) out.clear();
  }
  engine::ZipLibrary::Api().source_free(target);
  if (out.empty()) return std::nullopt;
  return out;
}

bool AssetBundleWriter::Write(const std::string& path, const Entries& entries) {
  auto bytes = Pack(entries);
  if (!bytes) return false;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  if (!out) {
    engine::Log::Error("Cannot write the bundle " + path);
    return false;
  }
  return true;
}

}  // namespace AssetBundles
