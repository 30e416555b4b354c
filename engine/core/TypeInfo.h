#pragma once
// Per-component-type tables: the type's name and base, a factory, the declared fields (used to copy
// components into instances and to remap references that point inside the copied tree) and the
// methods callable by name (engine messages, delayed calls, clip events, button bindings).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// Maps objects of a copied tree to their copies while fields are copied.
class RefRemap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    T* p = ref.get();
    if (!p) return Ref<T>();
    Object* mapped = Find(static_cast<const Object*>(p));
    return mapped ? Ref<T>(static_cast<T*>(mapped)) : ref;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// The argument of a call by name: none, text, int, float, bool or an object.
using MethodArg = std::variant<std::monostate, std::string, int, float, bool, Ref<Object>>;

namespace detail {
template <class T, class = void>
struct HasRemapRefs : std::false_type {};
template <class T>
struct HasRemapRefs<T, std::void_t<decltype(std::declval<T&>().RemapRefs(std::declval<const RefRemap&>()))>>
    : std::true_type {};
}  // namespace detail

// How a field value is copied into an instance. References into the copied tree are remapped;
// containers copy element by element; structs may define RemapRefs(const RefRemap&).
template <class M, class = void>
struct FieldCopy {
  static void Copy(const M& src, M& dst, const RefRemap& remap) {
    dst = src;
    if constexpr (detail::HasRemapRefs<M>::value) dst.RemapRefs(remap);
  }
};
template <class T>
struct FieldCopy<Ref<T>> {
  static void Copy(const Ref<T>& src, Ref<T>& dst, const RefRemap& remap) { dst = remap.Map(src); }
};
template <class T>
struct FieldCopy<std::vector<T>> {
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const RefRemap& remap) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCopy<T>::Copy(src[i], dst[i], remap);
  }
};
template <class T, std::size_t N>
struct FieldCopy<std::array<T, N>> {
  static void Copy(const std::array<T, N>& src, std::array<T, N>& dst, const RefRemap& remap) {
    for (std::size_t i = 0; i < N; ++i) FieldCopy<T>::Copy(src[i], dst[i], remap);
  }
};
template <class K, class V, class C>
struct FieldCopy<std::map<K, V, C>> {
  static void Copy(const std::map<K, V, C>& src, std::map<K, V, C>& dst, const RefRemap& remap) {
    dst.clear();
    for (auto& [k, v] : src) FieldCopy<V>::Copy(v, dst[k], remap);
  }
};
template <class T>
struct FieldCopy<std::optional<T>> {
  static void Copy(const std::optional<T>& src, std::optional<T>& dst, const RefRemap& remap) {
    if (!src) {
      dst.reset();
      return;
    }
    dst.emplace();
    FieldCopy<T>::Copy(*src, *dst, remap);
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(const Component& src, Component& dst, const RefRemap& remap)> copy;
  // Fills the field from data; empty for kinds that cannot be read from JSON.
  std::function<bool(Component& dst, const nlohmann::json& value)> set;
};

struct MethodInfo {
  std::string name;
  // Which argument the method takes: index into MethodArg (0 = none).
  std::size_t argKind = 0;
  std::function<void(Component& self, const MethodArg& arg)> invoke;
};

class TypeInfo;

namespace detail {
// True when T declares its own type table (a class deriving without one shares its base's, so
// its instances cannot be told apart by type id).
template <class T, class = void>
struct OwnsTypeInfo : std::false_type {};
template <class T>
struct OwnsTypeInfo<T, std::void_t<typename T::TypeOwner>> : std::is_same<typename T::TypeOwner, T> {};
}  // namespace detail

// Declares the fields and methods of one component type.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(const char* name, M C::*member);

  TypeBuilder& Method(const char* name, void (C::*fn)());
  TypeBuilder& Method(const char* name, void (C::*fn)(std::string));
  TypeBuilder& Method(const char* name, void (C::*fn)(const std::string&));
  TypeBuilder& Method(const char* name, void (C::*fn)(int));
  TypeBuilder& Method(const char* name, void (C::*fn)(float));
  TypeBuilder& Method(const char* name, void (C::*fn)(bool));
  TypeBuilder& Method(const char* name, void (C::*fn)(Object*));

 private:
  TypeInfo& info_;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base, std::function<Component*()> create)
      : name_(std::move(name)), base_(base), create_(std::move(create)) {}

  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsAbstract() const { return !create_; }
  Component* Create() const { return create_ ? create_() : nullptr; }

  // True when this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
      if (t == &other) return true;
    return false;
  }
  // True when this type or one of its bases has the given short name.
  bool IsNamed(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base_)
      if (t->name_ == typeName) return true;
    return false;
  }

  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  // The method of this name on this type or its nearest base, or null.
  const MethodInfo* FindMethod(std::string_view method) const;
  // Copies every declared field (bases first) from src into dst.
  void CopyFields(const Component& src, Component& dst, const RefRemap& remap) const;

  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;

 private:
  std::string name_;
  const TypeInfo* base_;
  std::function<Component*()> create_;
};

namespace detail {
// Tells the component's tree that a field was written through its table.
void NoteFieldWritten(Component& c);
// Field setters read the JSON value out of line, so the JSON library stays out of every component.
// Defined for bool, the integer and floating-point types and std::string.
template <class M>
bool ReadJsonValue(M& dst, const nlohmann::json& value);
bool JsonIsInteger(const nlohmann::json& value);

template <class M>
bool SetFromJson(M& dst, const nlohmann::json& value) {
  if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
    return ReadJsonValue(dst, value);
  } else if constexpr (std::is_enum_v<M>) {
    if (!JsonIsInteger(value)) return false;
    std::underlying_type_t<M> raw{};
    if (!ReadJsonValue(raw, value)) return false;
    dst = static_cast<M>(raw);
    return true;
  } else {
    (void)dst;
    (void)value;
    return false;
  }
}
}  // namespace detail

template <class C>
template <class M>
TypeBuilder<C>& TypeBuilder<C>::Field(const char* name, M C::*member) {
  FieldInfo f;
  f.name = name;
  f.copy = [member](const Component& src, Component& dst, const RefRemap& remap) {
    FieldCopy<M>::Copy(static_cast<const C&>(src).*member, static_cast<C&>(dst).*member, remap);
  };
  f.set = [member](Component& dst, const nlohmann::json& value) {
    if (!detail::SetFromJson(static_cast<C&>(dst).*member, value)) return false;
    detail::NoteFieldWritten(dst);
    return true;
  };
  info_.fields_.push_back(std::move(f));
  return *this;
}

namespace detail {
void LogBadArgument(const std::string& type, const std::string& method);
std::optional<std::string> ArgAsText(const MethodArg& arg);
std::optional<int> ArgAsInt(const MethodArg& arg);
std::optional<float> ArgAsFloat(const MethodArg& arg);
std::optional<bool> ArgAsBool(const MethodArg& arg);
}  // namespace detail

template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)()) {
  info_.methods_.push_back({name, 0, [fn](Component& self, const MethodArg&) { (static_cast<C&>(self).*fn)(); }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(std::string)) {
  std::string type = info_.Name(), method = name;
  info_.methods_.push_back({name, 1, [fn, type, method](Component& self, const MethodArg& a) {
                              auto v = detail::ArgAsText(a);
                              if (!v) return detail::LogBadArgument(type, method);
                              (static_cast<C&>(self).*fn)(*v);
                            }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(const std::string&)) {
  std::string type = info_.Name(), method = name;
  info_.methods_.push_back({name, 1, [fn, type, method](Component& self, const MethodArg& a) {
                              auto v = detail::ArgAsText(a);
                              if (!v) return detail::LogBadArgument(type, method);
                              (static_cast<C&>(self).*fn)(*v);
                            }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(int)) {
  std::string type = info_.Name(), method = name;
  info_.methods_.push_back({name, 2, [fn, type, method](Component& self, const MethodArg& a) {
                              auto v = detail::ArgAsInt(a);
                              if (!v) return detail::LogBadArgument(type, method);
                              (static_cast<C&>(self).*fn)(*v);
                            }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(float)) {
  std::string type = info_.Name(), method = name;
  info_.methods_.push_back({name, 3, [fn, type, method](Component& self, const MethodArg& a) {
                              auto v = detail::ArgAsFloat(a);
                              if (!v) return detail::LogBadArgument(type, method);
                              (static_cast<C&>(self).*fn)(*v);
                            }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(bool)) {
  std::string type = info_.Name(), method = name;
  info_.methods_.push_back({name, 4, [fn, type, method](Component& self, const MethodArg& a) {
                              auto v = detail::ArgAsBool(a);
                              if (!v) return detail::LogBadArgument(type, method);
                              (static_cast<C&>(self).*fn)(*v);
                            }});
  return *this;
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, void (C::*fn)(Object*)) {
  info_.methods_.push_back({name, 5, [fn](Component& self, const MethodArg& a) {
                              Object* o = nullptr;
                              if (auto* r = std::get_if<Ref<Object>>(&a)) o = r->get();
                              (static_cast<C&>(self).*fn)(o);
                            }});
  return *this;
}

}  // namespace engine

// Inside a component class: declares its type table. Base is the direct base component class.
#define NZ_COMPONENT(Type, BaseType)                                              \
 public:                                                                          \
  using Super = BaseType;                                                         \
  using TypeOwner = Type;                                                         \
  static const ::engine::TypeInfo& StaticType();                                  \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }     \
  static void DeclareType(::engine::TypeBuilder<Type>& t);                        \
                                                                                  \
 private:

// In the type's source file: defines StaticType for a concrete (creatable) type, followed by the
// body that declares its fields and methods:
//   NZ_DEFINE_COMPONENT(Door) { t.Field("m_Side", &Door::m_Side).Method("Open", &Door::Open); }
#define NZ_DEFINE_COMPONENT(Type)                                                              \
  const ::engine::TypeInfo& Type::StaticType() {                                               \
    static ::engine::TypeInfo* info = [] {                                                     \
      auto* i = new ::engine::TypeInfo(#Type, &Super::StaticType(),                            \
                                       []() -> ::engine::Component* { return new Type(); });  \
      ::engine::TypeBuilder<Type> b(*i);                                                       \
      Type::DeclareType(b);                                                                    \
      return i;                                                                                \
    }();                                                                                       \
    return *info;                                                                              \
  }                                                                                            \
  void Type::DeclareType([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// As NZ_DEFINE_COMPONENT, for abstract types that are never created on their own.
#define NZ_DEFINE_ABSTRACT_COMPONENT(Type)                                    \
  const ::engine::TypeInfo& Type::StaticType() {                              \
    static ::engine::TypeInfo* info = [] {                                    \
      auto* i = new ::engine::TypeInfo(#Type, &Super::StaticType(), nullptr); \
      ::engine::TypeBuilder<Type> b(*i);                                      \
      Type::DeclareType(b);                                                   \
      return i;                                                               \
    }();                                                                      \
    return *info;                                                             \
  }                                                                           \
  void Type::DeclareType([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// For class templates: defines the type table inside the class body (abstract, name given).
#define NZ_COMPONENT_TEMPLATE(Type, BaseType, NameText)                                        \
 public:                                                                                       \
  using Super = BaseType;                                                                      \
  using TypeOwner = Type;                                                                      \
  static const ::engine::TypeInfo& StaticType() {                                              \
    static ::engine::TypeInfo* info = [] {                                                     \
      auto* i = new ::engine::TypeInfo(NameText, &Super::StaticType(), nullptr);               \
      return i;                                                                                \
    }();                                                                                       \
    return *info;                                                                              \
  }                                                                                            \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }                  \
                                                                                               \
 private:
