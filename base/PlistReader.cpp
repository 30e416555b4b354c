/*
 * Turns property list bytes into an ordered JSON tree in three steps. HoldsNulText scans the raw
 * bytes first, the plist library then builds its own tree, and Convert copies that tree
 * recursively into JSON. One `ok` flag travels by reference through the whole recursion, so bad
 * text at any depth makes Parse drop the complete result.
 */
#include "base/PlistReader.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>
#include <plist/plist.h>

#include "engine/core/Utf8.h"

namespace {

// The list reader stops the process on a string or key holding a NUL character, which a binary
// list can carry as a UTF-16 unit 0 and an XML list as a raw byte; such lists are refused before
// they are read.
bool HoldsNulText(std::string_view bytes) {
  if (bytes.substr(0, 8) != "bplist00") return bytes.find('\0') != std::string_view::npos;
  // The 8-byte header and 32-byte trailer are the least a binary list can have. False for a short
  // or inconsistent list means only that no NUL was found; the list reader still has to accept it.
  if (bytes.size() < 8 + 32) return false;
  // Reads a big-endian number: bytes 01 2C with width 2 give 300. The position is compared with
  // the size before subtracting, since the unsigned difference would wrap otherwise.
  auto number = [&](std::size_t at, std::size_t width, std::uint64_t& out) {
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return false;
    out = 0;
    for (std::size_t i = 0; i < width; ++i) out = (out << 8) | static_cast<unsigned char>(bytes[at + i]);
    return true;
  };
  const std::size_t trailer = bytes.size() - 32;
  const std::size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
  std::uint64_t count = 0, table = 0;
  if (!number(trailer + 8, 8, count) || !number(trailer + 24, 8, table)) return false;
  // Dividing the room by the entry size keeps a huge count from overflowing a product. After this
  // test the whole offset table lies before the trailer.
  if (offsetSize == 0 || offsetSize > 8 || table > trailer || count > (trailer - table) / offsetSize) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t at = 0;
    if (!number(static_cast<std::size_t>(table + i * offsetSize), offsetSize, at) || at >= trailer) continue;
    const auto marker = static_cast<unsigned char>(bytes[at]);
    if ((marker & 0xF0) != 0x60) continue;  // UTF-16 text
    std::uint64_t units = marker & 0x0F;
    std::size_t start = static_cast<std::size_t>(at) + 1;
    // A low half of 15 means the length follows as an integer object. For bytes 6F 10 14 the width
    // is 1, the length 20 units, and the text starts three bytes after the marker.
    if (units == 0x0F) {
      if (start >= trailer) continue;
      const auto intMarker = static_cast<unsigned char>(bytes[start]);
      const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
      if ((intMarker & 0xF0) != 0x10 || !number(start + 1, width, units)) continue;
      start += 1 + width;
    }
    // Steps by whole units: 01 00 00 41 has two zero bytes side by side, but they belong to
    // different units and do not count.
    for (std::uint64_t u = 0; u < units && start + 2 * u + 1 < trailer; ++u)
      if (bytes[start + 2 * u] == '\0' && bytes[start + 2 * u + 1] == '\0') return true;
  }
  return false;
}

// Text that is not UTF-8 clears `ok`: such a list is not well-formed, and its tree could not be
// written out again as JSON.
std::string TakeString(char* s, bool& ok) {
  // Takes over the string the library allocated and frees it once copied; null becomes "".
  std::string out = s ? s : "";
  std::free(s);
  if (!engine::Utf8::IsValid(out)) ok = false;
  return out;
}

nlohmann::ordered_json Convert(plist_t node, int depth, bool& ok) {
  using Json = nlohmann::ordered_json;
  // Bounds the recursion. The root has depth 0, so a node at depth 65 becomes null while the rest
  // of the tree is kept.
  if (!node || depth > 64) return Json();
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      Json object = Json::object();
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      if (!it) return object;
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        // A null value marks the end of the dictionary.
        if (!value) {
          std::free(key);
          break;
        }
        object[TakeString(key, ok)] = Convert(value, depth + 1, ok);
      }
      std::free(it);
      return object;
    }
    case PLIST_ARRAY: {
      Json array = Json::array();
      const uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) array.push_back(Convert(plist_array_get_item(node, i), depth + 1, ok));
      return array;
    }
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      // Built with the explicit length; the pointer still belongs to the node, so it is not freed
      // here.
      const std::string text = s ? std::string(s, static_cast<std::size_t>(length)) : std::string();
      if (!engine::Utf8::IsValid(text)) ok = false;
      return text;
    }
    case PLIST_KEY: {
      char* s = nullptr;
      plist_get_key_val(node, &s);
      return TakeString(s, ok);
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b != 0;
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // Negative integers come back as their two's complement bits.
      if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(v);
      return v;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return d;
    }
    default:
      return Json();
  }
}

}  // namespace

std::optional<nlohmann::ordered_json> PlistReader::Parse(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max() || HoldsNulText(bytes)) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  bool ok = true;
  nlohmann::ordered_json out = Convert(root, 0, ok);
  // Convert has copied everything, so the library's tree can go before the result is judged.
  plist_free(root);
  if (out.is_null() || !ok) return std::nullopt;
  return out;
}
