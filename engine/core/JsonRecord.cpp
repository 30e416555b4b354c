#include "engine/core/JsonRecord.h"

#include <charconv>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = JsonRecord::Json;

// Appends ".0" to a plain integral text so a float reads back as a float ("35" -> "35.0");
// exponent forms ("1e+20") are left alone.
void AppendNumberText(std::string& out, const char* begin, const char* end) {
  out.append(begin, end);
  for (const char* p = begin; p != end; ++p) {
    if (*p == '.' || *p == 'e' || *p == 'E') return;
  }
  out += ".0";
}

void AppendDouble(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  AppendNumberText(out, buffer, result.ptr);
}

void AppendString(std::string& out, const std::string& text) {
  // nlohmann's escaping (UTF-8 kept, control characters escaped); replace keeps a bad byte from
  // throwing.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void JsonRecord::DumpTo(std::string& out, const Json& json) {
  switch (json.type()) {
    case Json::value_t::boolean:
      out += json.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer: {
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, json.get<std::int64_t>());
      out.append(buffer, result.ptr);
      return;
    }
    case Json::value_t::number_unsigned: {
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, json.get<std::uint64_t>());
      out.append(buffer, result.ptr);
      return;
    }
    case Json::value_t::number_float:
      AppendDouble(out, json.get<double>());
      return;
    case Json::value_t::string:
      out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : json) {
        if (!first) out += ',';
        first = false;
        DumpTo(out, item);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : json.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        DumpTo(out, item);
      }
      out += '}';
      return;
    }
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
      out += "null";
      return;
  }
  out += "null";
}

std::string JsonRecord::Dump(const Json& json) {
  std::string out;
  DumpTo(out, json);
  return out;
}

bool JsonRecord::Parse(std::string_view text, Json& out) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const std::exception& e) {
    Log::Errorf("JsonRecord: cannot parse record text: {}", e.what());
    return false;
  }
}

std::string JsonRecord::FloatText(float f) {
  std::string out;
  if (!std::isfinite(f)) {
    out = "null";
    return out;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  AppendNumberText(out, buffer, result.ptr);
  return out;
}

double JsonRecord::FloatNumber(float f) {
  // Every finite float's shortest text parses to a double whose own shortest text is the same
  // text (checked over all floats), so the tree holds the decimal as written and ReadFloat gets
  // the float back exactly.
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
  double d = 0.0;
  std::from_chars(buffer, written.ptr, d);
  return d;
}

bool JsonRecord::ReadFloat(const Json& json, float& out) {
  if (json.is_number_unsigned()) {
    out = static_cast<float>(json.get<std::uint64_t>());
    return true;
  }
  if (json.is_number_integer()) {
    out = static_cast<float>(json.get<std::int64_t>());
    return true;
  }
  if (!json.is_number_float()) return false;
  // Going double -> float directly rounds twice and misses some floats (7.038531e-26 lands on a
  // tie); reading the double's shortest text as a float gets every text we wrote back exactly.
  double d = json.get<double>();
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, d);
  float f = 0.0f;
  auto parsed = std::from_chars(buffer, written.ptr, f);
  if (parsed.ec == std::errc()) {
    out = f;
    return true;
  }
  // Out of float range: infinite beyond the largest float's rounding range (as IEEE conversion
  // gives, spelled out so no conversion is out of range), else a plain conversion (underflow).
  constexpr double kOverflow = 0x1.ffffffp+127;  // FLT_MAX + half an ulp
  if (std::fabs(d) >= kOverflow) {
    out = d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  } else {
    out = static_cast<float>(d);
  }
  return true;
}

bool JsonRecord::ReadDouble(const Json& json, double& out) {
  if (json.is_number_unsigned()) {
    out = static_cast<double>(json.get<std::uint64_t>());
  } else if (json.is_number_integer()) {
    out = static_cast<double>(json.get<std::int64_t>());
  } else if (json.is_number_float()) {
    out = json.get<double>();
  } else {
    return false;
  }
  return true;
}

void JsonRecord::WarnWrongType(const char* member, const Json& json) {
  Log::Warningf("JsonRecord: member \"{}\" holds {}, not its type; kept its value", member, json.type_name());
}

void JsonRecord::ErrorWrongType(const char* expected, const Json& json) {
  Log::Errorf("JsonRecord: expected {}, got {}", expected, json.type_name());
}

}  // namespace engine
