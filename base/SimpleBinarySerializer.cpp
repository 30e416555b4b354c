#include "base/SimpleBinarySerializer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Deeper nesting than any record of ours: bytes that claim more are not ours.
constexpr int kMaxDepth = 64;

}  // namespace

// Every count is checked against the bytes left, so damaged bytes can neither read past the end
// nor make us reserve huge amounts.
bool SimpleBinarySerializer::Decode(const Bytes& bytes, std::string& name, Node& root, std::string& error) {
  std::size_t at = 0;
  auto fail = [&](const std::string& why) {
    error = "SimpleBinarySerializer: the bytes are not a serialised record (" + why + ")";
    return false;
  };
  auto left = [&] { return bytes.size() - at; };
  auto fixed = [&](std::size_t n, std::uint64_t& v) {
    if (left() < n) return false;
    v = 0;
    for (std::size_t k = 0; k < n; ++k) v |= static_cast<std::uint64_t>(bytes[at + k]) << (8 * k);
    at += n;
    return true;
  };
  auto text = [&](std::string& out) {
    std::uint64_t n = 0;
    if (!fixed(4, n) || left() < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::size_t>(n));
    at += static_cast<std::size_t>(n);
    return true;
  };

  if (bytes.size() < 4 || bytes[0] != 'N' || bytes[1] != 'Z' || bytes[2] != 'B' || bytes[3] != '1') {
    return fail("no header");
  }
  at = 4;
  if (!text(name)) return fail("the type name is cut short");

  // Recursive descent over the values.
  std::string why;
  auto value = [&](auto& self, Node& node, int depth) -> bool {
    if (depth > kMaxDepth) return why = "nested too deeply", false;
    std::uint64_t tag = 0;
    if (!fixed(1, tag)) return why = "cut short", false;
    node.tag = static_cast<Tag>(tag);
    std::uint64_t v = 0;
    switch (node.tag) {
      case kBool:
        if (!fixed(1, v) || v > 1) return why = "a bad truth value", false;
        node.b = v == 1;
        return true;
      case kInt:
        if (!fixed(8, v)) return why = "cut short", false;
        node.i = static_cast<std::int64_t>(v);
        return true;
      case kUInt:
        if (!fixed(8, v)) return why = "cut short", false;
        node.u = v;
        return true;
      case kFloat:
        if (!fixed(4, v)) return why = "cut short", false;
        node.d = std::bit_cast<float>(static_cast<std::uint32_t>(v));
        return true;
      case kDouble:
        if (!fixed(8, v)) return why = "cut short", false;
        node.d = std::bit_cast<double>(v);
        return true;
      case kString:
      case kJson:
        if (!text(node.text)) return why = "a text is cut short", false;
        return true;
      case kArray: {
        if (!fixed(4, v) || v > left()) return why = "a list is cut short", false;  // each value takes a byte at least
        node.items.resize(static_cast<std::size_t>(v));
        for (Node& item : node.items) {
          if (!self(self, item, depth + 1)) return false;
        }
        return true;
      }
      case kRecord: {
        if (!fixed(4, v) || v > left() / 5) return why = "a record is cut short", false;  // name count + tag
        node.members.resize(static_cast<std::size_t>(v));
        for (auto& [member, item] : node.members) {
          if (!text(member)) return why = "a member name is cut short", false;
          if (!self(self, item, depth + 1)) return false;
        }
        return true;
      }
    }
    return why = "an unknown value kind", false;
  };
  if (!value(value, root, 0)) return fail(why);
  if (at != bytes.size()) return fail("bytes after the record");
  return true;
}

SimpleBinarySerializer::FileRead SimpleBinarySerializer::ReadFile(const std::string& path, Bytes& bytes,
                                                                  const std::string& trace) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return FileRead::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path, ec)) {
    engine::Log::Error("SimpleBinarySerializer: cannot read " + path + "\n" + trace);
    return FileRead::Failed;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    engine::Log::Error("SimpleBinarySerializer: cannot read " + path + "\n" + trace);
    return FileRead::Failed;
  }
  return FileRead::Read;
}

bool SimpleBinarySerializer::WriteFile(const std::string& path, const Bytes& bytes, const std::string& trace) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("SimpleBinarySerializer: cannot create " + folder.string() + ": " + ec.message() + "\n" + trace);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    engine::Log::Error("SimpleBinarySerializer: cannot write " + path + "\n" + trace);
    return false;
  }
  return true;
}

std::string SimpleBinarySerializer::Trace(const char* operation, const std::string& type) {
  return std::string("  at SimpleBinarySerializer::") + operation + "<" + type + ">";
}
