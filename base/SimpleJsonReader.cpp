#include "base/SimpleJsonReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

bool SimpleJsonReader::Parse(std::string_view text, Json& out, std::string& why) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    why = e.what();
    return false;
  }
}

bool SimpleJsonReader::ReadFile(const std::string& path, std::string& text, const std::string& trace) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path, ec)) {
    engine::Log::Error("SimpleJsonReader: cannot read " + path + "\n" + trace);
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    engine::Log::Error("SimpleJsonReader: cannot read " + path + "\n" + trace);
    return false;
  }
  // A text file may start with a UTF-8 byte-order mark; it is not part of the JSON.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return true;
}

std::string SimpleJsonReader::Trace(const char* operation, const std::string& type) {
  return std::string("  at SimpleJsonReader::") + operation + "<" + type + ">";
}
