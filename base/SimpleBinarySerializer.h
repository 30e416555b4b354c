#pragma once
// Records to bytes and back, in memory or in files, in a small self-describing binary form of our
// own. A record type lists its members with Visit, as for saved JSON records (engine/core/
// JsonRecord.h), and the same member types are supported.
//
// The form (all numbers little-endian):
//   file   = "NZB1", name, value
//   name   = u32 byte count, UTF-8 bytes            (the root's SerialTypeName)
//   value  = u8 tag, payload:
//     1 bool    u8 0 or 1           5 double  IEEE binary64
//     2 int     i64 (signed, enums) 6 string  u32 byte count, bytes
//     3 uint    u64                 7 array   u32 count, values
//     4 float   IEEE binary32       8 record  u32 count, (name, value) pairs in declaration order
//     9 json    u32 byte count, JSON text (types that write themselves as one JSON value)
//   Vector2 and Vector3 are records of floats x, y (, z).
//
// Reading matches members by name: absent members keep the values of a new record, unknown ones
// are skipped, integers and floats stand in for each other (integers in range, floats truncated),
// and a member of another kind keeps its value. Bytes that name another root type give nothing;
// bytes that do not follow the form are a failure.
//
// Every operation catches its own failures, logs them and answers with false or nothing.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/SerialTypeName.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

class SimpleBinarySerializer {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // True with the record's bytes; false (logged) with `bytes` left empty.
  template <class T>
  static bool SerializeToBytes(const T& obj, Bytes& bytes) {
    bytes.clear();
    Writer writer;
    writer.Header(SerialTypeName::Of<T>());
    writer.Value(obj);
    if (!writer.error.empty()) {
      engine::Log::Error(writer.error + "\n" + Trace("SerializeToBytes", SerialTypeName::Of<T>()));
      return false;
    }
    bytes = std::move(writer.out);
    return true;
  }

  // Serialises, makes the path's folder when it has one and writes the file, replacing any.
  template <class T>
  static bool WriteToFileByte(const T& obj, const std::string& path) {
    Bytes bytes;
    if (!SerializeToBytes(obj, bytes)) return false;
    return WriteFile(path, bytes, Trace("WriteToFileByte", SerialTypeName::Of<T>()));
  }

  // Nothing for missing bytes or bytes of another root type (never logged); bytes that do not
  // follow the form give nothing and are logged only when `log` is set.
  template <class T>
  static std::optional<T> FromBytes(const Bytes* bytes, bool log) {
    if (!bytes) return std::nullopt;
    Node root;
    std::string name;
    std::string error;
    if (!Decode(*bytes, name, root, error)) {
      if (log) engine::Log::Error(error + "\n" + Trace("FromBytes", SerialTypeName::Of<T>()));
      return std::nullopt;
    }
    if (name != SerialTypeName::Of<T>()) return std::nullopt;
    T value{};
    if (!Read(root, value)) return std::nullopt;  // the root's kind does not fit T
    return value;
  }
  template <class T>
  static std::optional<T> FromBytes(const Bytes& bytes, bool log) {
    return FromBytes<T>(&bytes, log);
  }

  // Nothing for an empty path or a missing file (not logged); else FromBytes over the file.
  template <class T>
  static std::optional<T> ReadFromFileByte(const std::string& path, bool log) {
    if (path.empty()) return std::nullopt;
    Bytes bytes;
    switch (ReadFile(path, bytes, Trace("ReadFromFileByte", SerialTypeName::Of<T>()))) {
      case FileRead::Missing:
      case FileRead::Failed:
        return std::nullopt;
      case FileRead::Read:
        break;
    }
    return FromBytes<T>(&bytes, log);
  }

 private:
  enum Tag : std::uint8_t {
    kBool = 1,
    kInt = 2,
    kUInt = 3,
    kFloat = 4,
    kDouble = 5,
    kString = 6,
    kArray = 7,
    kRecord = 8,
    kJson = 9,
  };

  // A decoded value.
  struct Node {
    Tag tag = kBool;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;  // float and double
    std::string text;  // string and json
    std::vector<Node> items;
    std::vector<std::pair<std::string, Node>> members;
  };

  struct Writer {
    Bytes out;
    std::string error;

    void Header(const std::string& name) {
      out.insert(out.end(), {'N', 'Z', 'B', '1'});
      Text(name);
    }
    void U8(std::uint8_t v) { out.push_back(v); }
    void U32(std::uint64_t v) {
      if (v > std::numeric_limits<std::uint32_t>::max()) {
        if (error.empty()) error = "SimpleBinarySerializer: a text or list is too long for the binary form";
        v = 0;
      }
      Fixed(static_cast<std::uint32_t>(v));
    }
    template <class I>
    void Fixed(I v) {
      for (std::size_t k = 0; k < sizeof(I); ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    }
    void Text(const std::string& s) {
      U32(s.size());
      out.insert(out.end(), s.begin(), s.end());
    }

    template <class M>
    void operator()(const char* name, M& member) {
      Text(name);
      Value(static_cast<const M&>(member));
    }

    template <class T>
    void Value(const T& value) {
      using namespace engine::jsonrecord_detail;
      if constexpr (std::is_same_v<T, bool>) {
        U8(kBool);
        U8(value ? 1 : 0);
      } else if constexpr (std::is_enum_v<T>) {
        Value(static_cast<std::underlying_type_t<T>>(value));
      } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
          U8(kInt);
          Fixed(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        } else {
          U8(kUInt);
          Fixed(static_cast<std::uint64_t>(value));
        }
      } else if constexpr (std::is_same_v<T, float>) {
        U8(kFloat);
        Fixed(std::bit_cast<std::uint32_t>(value));
      } else if constexpr (std::is_same_v<T, double>) {
        U8(kDouble);
        Fixed(std::bit_cast<std::uint64_t>(value));
      } else if constexpr (std::is_same_v<T, std::string>) {
        U8(kString);
        Text(value);
      } else if constexpr (IsVector<T>::value) {
        U8(kArray);
        U32(value.size());
        for (const auto& element : value) Value(element);
      } else if constexpr (CustomValue<T>) {
        U8(kJson);
        Text(engine::JsonRecord::Dump(value.ToJsonValue()));
      } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        U8(kRecord);
        U32(2);
        (*this)("x", value.x);
        (*this)("y", value.y);
      } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        U8(kRecord);
        U32(3);
        (*this)("x", value.x);
        (*this)("y", value.y);
        (*this)("z", value.z);
      } else if constexpr (Record<T>) {
        U8(kRecord);
        // The count goes in front of the members; it is patched once they are written.
        const std::size_t at = out.size();
        Fixed(std::uint32_t{0});
        Counter counter;
        const_cast<T&>(value).Visit(counter);
        for (std::size_t k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(counter.count >> (8 * k));
        const_cast<T&>(value).Visit(*this);
      } else {
        static_assert(kAlwaysFalse<T>, "SimpleBinarySerializer: unsupported member type");
      }
    }
  };

  struct Counter {
    std::uint32_t count = 0;
    template <class M>
    void operator()(const char*, M&) {
      ++count;
    }
  };

  struct Reader {
    const Node* record;
    template <class M>
    void operator()(const char* name, M& member) {
      // The last member of a name wins, as in a JSON object.
      for (auto it = record->members.rbegin(); it != record->members.rend(); ++it) {
        if (it->first == name) {
          Read(it->second, member);  // a member of another kind keeps its value
          return;
        }
      }
    }
  };

  template <class I>
  static bool ReadInteger(const Node& node, I& out) {
    if (node.tag == kInt) {
      if (!std::in_range<I>(node.i)) return false;
      out = static_cast<I>(node.i);
      return true;
    }
    if (node.tag == kUInt) {
      if (!std::in_range<I>(node.u)) return false;
      out = static_cast<I>(node.u);
      return true;
    }
    if (node.tag == kFloat || node.tag == kDouble) {
      const double t = std::trunc(node.d);
      const double lo = static_cast<double>(std::numeric_limits<I>::min());
      const double hi = std::ldexp(1.0, std::numeric_limits<I>::digits);
      if (!(t >= lo && t < hi)) return false;
      out = static_cast<I>(t);
      return true;
    }
    return false;
  }

  static bool ReadNumber(const Node& node, double& out) {
    switch (node.tag) {
      case kInt: out = static_cast<double>(node.i); return true;
      case kUInt: out = static_cast<double>(node.u); return true;
      case kFloat:
      case kDouble: out = node.d; return true;
      default: return false;
    }
  }

  template <class T>
  static bool Read(const Node& node, T& out) {
    using namespace engine::jsonrecord_detail;
    if constexpr (std::is_same_v<T, bool>) {
      if (node.tag != kBool) return false;
      out = node.b;
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> v{};
      if (!ReadInteger(node, v)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(node, out);
    } else if constexpr (std::is_same_v<T, float>) {
      if (node.tag == kFloat) {
        out = static_cast<float>(node.d);  // exact: it was a float
        return true;
      }
      double d = 0.0;
      if (!ReadNumber(node, d)) return false;
      out = static_cast<float>(d);
      return true;
    } else if constexpr (std::is_same_v<T, double>) {
      return ReadNumber(node, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (node.tag != kString) return false;
      out = node.text;
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (node.tag != kArray) return false;
      T result;
      result.reserve(node.items.size());
      for (const Node& item : node.items) {
        typename T::value_type element{};
        if (!Read(item, element)) return false;
        result.push_back(std::move(element));
      }
      out = std::move(result);
      return true;
    } else if constexpr (CustomValue<T>) {
      if (node.tag != kJson) return false;
      engine::JsonRecord::Json json = engine::JsonRecord::Json::parse(node.text, nullptr, false);
      if (json.is_discarded()) return false;
      return out.FromJsonValue(json);
    } else if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3>) {
      if (node.tag != kRecord) return false;
      Reader reader{&node};
      reader("x", out.x);
      reader("y", out.y);
      if constexpr (std::is_same_v<T, engine::Vector3>) reader("z", out.z);
      return true;
    } else if constexpr (Record<T>) {
      if (node.tag != kRecord) return false;
      Reader reader{&node};
      out.Visit(reader);
      return true;
    } else {
      static_assert(kAlwaysFalse<T>, "SimpleBinarySerializer: unsupported member type");
    }
  }

  static bool Decode(const Bytes& bytes, std::string& name, Node& root, std::string& error);

  enum class FileRead { Read, Missing, Failed };
  static FileRead ReadFile(const std::string& path, Bytes& bytes, const std::string& trace);
  static bool WriteFile(const std::string& path, const Bytes& bytes, const std::string& trace);
  static std::string Trace(const char* operation, const std::string& type);
};
