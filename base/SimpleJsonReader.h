#pragma once
// Records from JSON text, in memory or in a file, through the saved-record mapper (engine/core/
// JsonRecord.h: a record lists its members with Visit).
//
// The mapping is strict, unlike the saved records' reading: text that is not JSON, or a value whose
// kind does not fit its member (a list for a record, text for a number, an integer out of range),
// is a failure, logged with the path to the misfit and answered with nothing or false. Absent
// members keep the values of a new record and unknown members are ignored, as for saved records.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/SerialTypeName.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

class SimpleJsonReader {
 public:
  // Nothing for an empty text (or JSON null); else a new T filled from the text.
  template <class T>
  static std::optional<T> ReadFromString(std::string_view text) {
    return Map<T>(text, "ReadFromString");
  }

  // False for an empty text, `obj` then unchanged; else `obj` becomes the mapped record.
  template <class T>
  static bool ReadFromString(T& obj, std::string_view text) {
    auto value = Map<T>(text, "ReadFromString");
    if (!value) return false;
    obj = std::move(*value);
    return true;
  }

  // Nothing for an empty path or a missing file (not logged); else ReadFromString over the file.
  template <class T>
  static std::optional<T> ReadFromFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string text;
    if (!ReadFile(path, text, Trace("ReadFromFile", SerialTypeName::Of<T>()))) return std::nullopt;
    return Map<T>(text, "ReadFromFile");
  }

  template <class T>
  static bool ReadFromFile(T& obj, const std::string& path) {
    auto value = ReadFromFile<T>(path);
    if (!value) return false;
    obj = std::move(*value);
    return true;
  }

 private:
  using Json = engine::JsonRecord::Json;

  template <class T>
  static std::optional<T> Map(std::string_view text, const char* operation) {
    if (text.empty()) return std::nullopt;
    const std::string type = SerialTypeName::Of<T>();
    Json json;
    std::string why;
    if (!Parse(text, json, why)) {
      engine::Log::Error("SimpleJsonReader: the text is not JSON: " + why + "\n" + Trace(operation, type));
      return std::nullopt;
    }
    if (json.is_null()) return std::nullopt;
    Check<T>(json, type, why);
    if (!why.empty()) {
      engine::Log::Error("SimpleJsonReader: the text does not map to " + type + ": " + why + "\n" +
                         Trace(operation, type));
      return std::nullopt;
    }
    T value{};
    // Checked above, so the mapper finds nothing to warn about.
    engine::JsonRecord::FromJson(json, value);
    return value;
  }

  struct Checker {
    const Json* object;
    std::string* why;
    const std::string* where;
    template <class M>
    void operator()(const char* name, M&) {
      if (!why->empty()) return;
      auto it = object->find(name);
      if (it != object->end()) Check<M>(*it, *where + "." + name, *why);
    }
  };

  template <class I>
  static bool FitsInteger(const Json& json) {
    if (json.is_number_unsigned()) return std::in_range<I>(json.get<std::uint64_t>());
    if (json.is_number_integer()) return std::in_range<I>(json.get<std::int64_t>());
    if (json.is_number_float()) {
      const double t = std::trunc(json.get<double>());
      return t >= static_cast<double>(std::numeric_limits<I>::min()) && t < std::ldexp(1.0, std::numeric_limits<I>::digits);
    }
    return false;
  }

  // Sets `why` to the first place where the JSON does not fit T.
  template <class T>
  static void Check(const Json& json, const std::string& where, std::string& why) {
    using namespace engine::jsonrecord_detail;
    auto misfit = [&](const char* wanted) { why = where + " holds " + json.type_name() + ", not " + wanted; };
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) misfit("a truth value");
    } else if constexpr (std::is_enum_v<T>) {
      Check<std::underlying_type_t<T>>(json, where, why);
    } else if constexpr (std::is_integral_v<T>) {
      if (!FitsInteger<T>(json)) misfit("an integer in range");
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!json.is_number()) misfit("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) misfit("a text");
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return misfit("a list");
      for (std::size_t i = 0; i < json.size() && why.empty(); ++i) {
        Check<typename T::value_type>(json[i], where + "[" + std::to_string(i) + "]", why);
      }
    } else if constexpr (CustomValue<T>) {
      T probe{};
      if (!probe.FromJsonValue(json)) misfit("the member's own form");
    } else if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3>) {
      if (!json.is_object()) return misfit("an object");
      for (const char* axis : {"x", "y", "z"}) {
        auto it = json.find(axis);
        if (it != json.end() && why.empty()) Check<float>(*it, where + "." + axis, why);
      }
    } else if constexpr (Record<T>) {
      if (!json.is_object()) return misfit("an object");
      T probe{};
      Checker checker{&json, &why, &where};
      probe.Visit(checker);
    } else {
      static_assert(kAlwaysFalse<T>, "SimpleJsonReader: unsupported member type");
    }
  }

  static bool Parse(std::string_view text, Json& out, std::string& why);
  // False for a missing file (not logged) or a failed read (logged).
  static bool ReadFile(const std::string& path, std::string& text, const std::string& trace);
  static std::string Trace(const char* operation, const std::string& type);
};
