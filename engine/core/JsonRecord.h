#pragma once
// Saved records as JSON, written byte-exactly.
//
// A record type lists its members once, in declaration order, through a visitor:
//
//   struct PetItem {
//     std::string Key;
//     int Level = 0;
//     float Speed = 1.5f;
//     template <class V> void Visit(V& v) { v("Key", Key); v("Level", Level); v("Speed", Speed); }
//   };
//
//   JsonRecord::ToText(pet)            -> {"Key":"Pet2","Level":3,"Speed":1.5}
//   JsonRecord::FromText(text, pet)    -> false (and an error logged) when the text does not parse
//
// Visit must do nothing but hand members to the visitor: writing calls it on a const record.
//
// Supported member types: bool, integers (int32_t, int64_t stamps, ...), enums (as their integer),
// float, double, std::string, std::vector<X> of any supported X, nested records, engine::Vector3.
//
// Writing: members in declaration order, no white space, UTF-8 kept as is. A float is written as
// its shortest single-precision text (std::to_chars on float), with ".0" appended when that text is
// integral and not in exponent form: 0.0, 35.5, 0.1, -0.0, 1e+20.
//
// Reading fills only the members present; absent members keep their current values and unknown
// members are ignored. Integers are accepted for floats and floats for integers (truncated toward
// zero). A member of the wrong type (or an integer out of range) is skipped with a warning and keeps
// its value; an array with one bad element is skipped as a whole. Vector elements that are records
// start from the record's defaults.
//
// In an ordered_json made by ToJson, a float is held as the double nearest to its shortest text, so
// the JSON number is the decimal the player's file shows (0.1, not 0.100000001490116...). Dump writes
// such a tree with our number texts; nlohmann's own dump differs for some exponent choices.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace jsonrecord_detail {

struct Probe {
  template <class M>
  void operator()(const char*, M&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Probe& p) { t.Visit(p); };

// A type that writes itself as one JSON value (asset references as their path, colours, ...).
template <class T>
concept CustomValue = requires(const T& t, T& m, const nlohmann::ordered_json& j) {
  { t.ToJsonValue() } -> std::convertible_to<nlohmann::ordered_json>;
  { m.FromJsonValue(j) } -> std::convertible_to<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace jsonrecord_detail

class JsonRecord {
 public:
  using Json = nlohmann::ordered_json;

  template <class T>
  static Json ToJson(const T& value);

  // False when the JSON's kind does not fit T (an object for a record); T is then left as it was.
  template <class T>
  static bool FromJson(const Json& json, T& value);

  template <class T>
  static std::string ToText(const T& value) {
    // Written member by member, the same text as Dump(ToJson(value)) without the tree: a level's
    // snapshot holds thousands of objects.
    std::string out;
    AppendText(out, value);
    return out;
  }
  // The same text added to the end of `out` (which the caller may have sized beforehand).
  template <class T>
  static void AppendToText(std::string& out, const T& value) {
    AppendText(out, value);
  }

  // False and an error logged when the text is not JSON or does not fit T; T is then left as it was.
  template <class T>
  static bool FromText(std::string_view text, T& value) {
    Json json;
    if (!Parse(text, json)) return false;
    return FromJson(json, value);
  }

  // Compact text of any JSON tree: no white space, our number texts, strings escaped with UTF-8
  // kept (invalid UTF-8 bytes become U+FFFD), non-finite numbers as null.
  static std::string Dump(const Json& json);
  static void DumpTo(std::string& out, const Json& json);
  // Parses one JSON text; on failure logs an error and returns false with `out` untouched.
  static bool Parse(std::string_view text, Json& out);

  // The shortest single-precision text of f, with ".0" when integral ("35.5", "0.1", "1e+20").
  static std::string FloatText(float f);
  // The double nearest to FloatText(f): how a float is held in a JSON tree.
  static double FloatNumber(float f);

 private:
  static void WarnWrongType(const char* member, const Json& json);
  static void ErrorWrongType(const char* expected, const Json& json);

  struct Writer {
    Json* object;
    template <class M>
    void operator()(const char* name, M& member) {
      (*object)[name] = Write(static_cast<const M&>(member));
    }
  };

  struct TextWriter {
    std::string* out;
    bool first = true;
    template <class M>
    void operator()(const char* name, M& member) {
      if (!first) *out += ',';
      first = false;
      DumpTo(*out, Json(name));
      *out += ':';
      AppendText(*out, static_cast<const M&>(member));
    }
  };

  // Arrays and records are written as they are walked; every other value as Write makes it.
  template <class T>
  static void AppendText(std::string& out, const T& value) {
    using namespace jsonrecord_detail;
    if constexpr (IsVector<T>::value) {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        AppendText(out, element);
      }
      out += ']';
    } else if constexpr (Record<T> && !CustomValue<T> && !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3>) {
      out += '{';
      TextWriter writer{&out};
      const_cast<T&>(value).Visit(writer);
      out += '}';
    } else {
      DumpTo(out, Write(value));
    }
  }

  struct Reader {
    const Json* object;
    template <class M>
    void operator()(const char* name, M& member) {
      auto it = object->find(name);
      if (it == object->end()) return;
      if (!Read(*it, member)) WarnWrongType(name, *it);
    }
  };

  template <class T>
  static Json Write(const T& value) {
    using namespace jsonrecord_detail;
    if constexpr (std::is_same_v<T, bool>) {
      return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
      return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_signed_v<T>) return Json(static_cast<std::int64_t>(value));
      else return Json(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
      return Json(FloatNumber(value));
    } else if constexpr (std::is_same_v<T, double>) {
      return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Json(value);
    } else if constexpr (IsVector<T>::value) {
      Json array = Json::array();
      for (const auto& element : value) array.push_back(Write(element));
      return array;
    } else if constexpr (CustomValue<T>) {
      return Json(value.ToJsonValue());
    } else if constexpr (std::is_same_v<T, Vector2>) {
      Json object = Json::object();
      object["x"] = FloatNumber(value.x);
      object["y"] = FloatNumber(value.y);
      return object;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      Json object = Json::object();
      object["x"] = FloatNumber(value.x);
      object["y"] = FloatNumber(value.y);
      object["z"] = FloatNumber(value.z);
      return object;
    } else if constexpr (Record<T>) {
      Json object = Json::object();
      Writer writer{&object};
      // Visit is not const; the writer only reads the members it is handed.
      const_cast<T&>(value).Visit(writer);
      return object;
    } else {
      static_assert(kAlwaysFalse<T>, "JsonRecord: unsupported member type");
    }
  }

  template <class I>
  static bool ReadInteger(const Json& json, I& out) {
    if (json.is_number_unsigned()) {
      auto v = json.get<std::uint64_t>();
      if (!std::in_range<I>(v)) return false;
      out = static_cast<I>(v);
      return true;
    }
    if (json.is_number_integer()) {
      auto v = json.get<std::int64_t>();
      if (!std::in_range<I>(v)) return false;
      out = static_cast<I>(v);
      return true;
    }
    if (json.is_number_float()) {
      double t = std::trunc(json.get<double>());
      // Bounds are powers of two, exact in double: [min, max + 1).
      const double lo = static_cast<double>(std::numeric_limits<I>::min());
      const double hi = std::ldexp(1.0, std::numeric_limits<I>::digits);
      if (!(t >= lo && t < hi)) return false;
      out = static_cast<I>(t);
      return true;
    }
    return false;
  }

  static bool ReadFloat(const Json& json, float& out);
  static bool ReadDouble(const Json& json, double& out);

  template <class T>
  static bool Read(const Json& json, T& out) {
    using namespace jsonrecord_detail;
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) return false;
      out = json.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> v{};
      if (!ReadInteger(json, v)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(json, out);
    } else if constexpr (std::is_same_v<T, float>) {
      return ReadFloat(json, out);
    } else if constexpr (std::is_same_v<T, double>) {
      return ReadDouble(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) return false;
      out = json.get_ref<const std::string&>();
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return false;
      T result;
      result.reserve(json.size());
      for (const auto& item : json) {
        typename T::value_type element{};
        if (!Read(item, element)) return false;
        result.push_back(std::move(element));
      }
      out = std::move(result);
      return true;
    } else if constexpr (CustomValue<T>) {
      return out.FromJsonValue(json);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      if (!json.is_object()) return false;
      Reader reader{&json};
      reader("x", out.x);
      reader("y", out.y);
      return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      if (!json.is_object()) return false;
      Reader reader{&json};
      reader("x", out.x);
      reader("y", out.y);
      reader("z", out.z);
      return true;
    } else if constexpr (Record<T>) {
      if (!json.is_object()) return false;
      Reader reader{&json};
      out.Visit(reader);
      return true;
    } else {
      static_assert(kAlwaysFalse<T>, "JsonRecord: unsupported member type");
    }
  }

  template <class T>
  static const char* KindName() {
    using namespace jsonrecord_detail;
    if constexpr (IsVector<T>::value) return "an array";
    else if constexpr (Record<T>) return "an object";
    else return "a value of the member's type";
  }
};

template <class T>
JsonRecord::Json JsonRecord::ToJson(const T& value) {
  return Write(value);
}

template <class T>
bool JsonRecord::FromJson(const Json& json, T& value) {
  // Read only changes T when the kind fits (scalars and arrays go through a temporary).
  if (!Read(json, value)) {
    ErrorWrongType(KindName<T>(), json);
    return false;
  }
  return true;
}

// Fills a settings asset from its file's text (declared in JsonAsset.h). Each settings type's
// source instantiates it with NZ_SETTINGS_TEXT, so code that only uses the asset needs no JSON.
template <class T>
bool ReadSettingsText(std::string_view text, T& asset) {
  return JsonRecord::FromText(text, asset);
}

}  // namespace engine

// In a settings type's source file, at namespace scope: NZ_SETTINGS_TEXT(LevelSetting);
#define NZ_SETTINGS_TEXT(Type) template bool ::engine::ReadSettingsText<Type>(std::string_view, Type&)
