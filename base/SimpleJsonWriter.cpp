#include "base/SimpleJsonWriter.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

bool SimpleJsonWriter::WriteFile(const std::string& path, const std::string& text, const std::string& type) {
  const std::string trace = "  at SimpleJsonWriter::WriteToFile<" + type + ">";
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("SimpleJsonWriter: cannot create " + folder.string() + ": " + ec.message() + "\n" + trace);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    engine::Log::Error("SimpleJsonWriter: cannot write " + path + "\n" + trace);
    return false;
  }
  return true;
}
