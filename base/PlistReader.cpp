#include "base/PlistReader.h"

#include <cstdlib>
#include <limits>
#include <string>

#include <plist/plist.h>

namespace {

std::string TakeString(char* s) {
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

nlohmann::ordered_json Convert(plist_t node, int depth) {
  using Json = nlohmann::ordered_json;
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
        if (!value) {
          std::free(key);
          break;
        }
        object[TakeString(key)] = Convert(value, depth + 1);
      }
      std::free(it);
      return object;
    }
    case PLIST_ARRAY: {
      Json array = Json::array();
      const uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) array.push_back(Convert(plist_array_get_item(node, i), depth + 1));
      return array;
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      return TakeString(s);
    }
    case PLIST_KEY: {
      char* s = nullptr;
      plist_get_key_val(node, &s);
      return TakeString(s);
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
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  nlohmann::ordered_json out = Convert(root, 0);
  plist_free(root);
  if (out.is_null()) return std::nullopt;
  return out;
}
