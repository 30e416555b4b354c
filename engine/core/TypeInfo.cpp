/*
 * Walks a type's base chain to find methods and copy fields, and converts loose values for the
 * calls and setters that TypeBuilder stores. Text, number and bool arguments pass through the
 * ArgAs functions; an empty result makes the stored call log a bad argument and skip the method.
 * Field data passes through ReadJsonValue.
 */
#include "engine/core/TypeInfo.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

// Searches from the derived type toward the root, so a method declared again under the same name
// hides its base's. The pointer aims into methods_ and dangles if that vector grows.
const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& m : t->methods_)
      if (m.name == method) return &m;
  return nullptr;
}

void TypeInfo::CopyFields(const Component& src, Component& dst, const RefRemap& remap) const {
  if (base_) base_->CopyFields(src, dst, remap);
  for (auto& f : fields_) f.copy(src, dst, remap);
  // Only the root of the chain reports, so one copy is noted once however many types it spans.
  if (!base_) dst.NoteFieldsWritten();
}

namespace detail {

void NoteFieldWritten(Component& c) { c.NoteFieldsWritten(); }

void LogBadArgument(const std::string& type, const std::string& method) {
  Log::Error("Method " + type + "." + method + " called with an argument of the wrong kind");
}

// No argument reads as empty text and an int as decimal digits; a float, bool or object is
// refused.
std::optional<std::string> ArgAsText(const MethodArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (std::holds_alternative<std::monostate>(arg)) return std::string();
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  return std::nullopt;
}

// A float is refused rather than truncated.
std::optional<int> ArgAsInt(const MethodArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&arg)) {
    return Strings::ParseWhole<int>(*s);
  }
  return std::nullopt;
}

std::optional<float> ArgAsFloat(const MethodArg& arg) {
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&arg)) {
    float v = 0;
    auto r = std::from_chars(s->data(), s->data() + s->size(), v);
    // The whole text must be consumed: "1.5" converts, while "1.5x" stops at the x and is refused.
    if (r.ec == std::errc() && r.ptr == s->data() + s->size()) return v;
  }
  return std::nullopt;
}

// The kind is checked before get, which throws on a mismatch or, for numbers, would accept true as
// 1. On false dst keeps its value.
template <class M>
bool ReadJsonValue(M& dst, const nlohmann::json& value) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!value.is_boolean()) return false;
  } else if constexpr (std::is_arithmetic_v<M>) {
    if (!value.is_number()) return false;
  } else {
    if (!value.is_string()) return false;
  }
  dst = value.get<M>();
  return true;
}

// The template body is visible only here, so an arithmetic field type absent from this list fails
// at link time.
template bool ReadJsonValue(bool&, const nlohmann::json&);
template bool ReadJsonValue(char&, const nlohmann::json&);
template bool ReadJsonValue(signed char&, const nlohmann::json&);
template bool ReadJsonValue(unsigned char&, const nlohmann::json&);
template bool ReadJsonValue(short&, const nlohmann::json&);
template bool ReadJsonValue(unsigned short&, const nlohmann::json&);
template bool ReadJsonValue(int&, const nlohmann::json&);
template bool ReadJsonValue(unsigned&, const nlohmann::json&);
template bool ReadJsonValue(long&, const nlohmann::json&);
template bool ReadJsonValue(unsigned long&, const nlohmann::json&);
template bool ReadJsonValue(long long&, const nlohmann::json&);
template bool ReadJsonValue(unsigned long long&, const nlohmann::json&);
template bool ReadJsonValue(float&, const nlohmann::json&);
template bool ReadJsonValue(double&, const nlohmann::json&);
template bool ReadJsonValue(std::string&, const nlohmann::json&);

bool JsonIsInteger(const nlohmann::json& value) { return value.is_number_integer(); }

// Any nonzero int counts as true, -1 included; text is refused.
std::optional<bool> ArgAsBool(const MethodArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b;
  if (auto* i = std::get_if<int>(&arg)) return *i != 0;
  return std::nullopt;
}

}  // namespace detail
}  // namespace engine
