#pragma once
// Property lists (XML or binary) read into JSON trees: dictionaries become objects (a repeated key:
// the last one wins), arrays arrays, strings strings, integers, reals and booleans numbers and
// booleans; dates and data become their text. Anything that does not parse, or holds text that
// is not UTF-8, gives nothing.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class PlistReader {
 public:
  static std::optional<nlohmann::ordered_json> Parse(std::string_view bytes);
};
