#pragma once
// Weak, generation-checked reference to an engine object. After the object is destroyed the
// reference reads as none: `if (ref)` is false and `ref.get()` is nullptr.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) { Reset(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  T* get() const {
    if (slot_ == 0) return nullptr;
    Object* o = detail::ResolveHandle(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Reset(const T* object = nullptr) {
    if (!object) {
      slot_ = generation_ = 0;
      return;
    }
    const Object* o = object;
    slot_ = o->HandleSlot();
    generation_ = o->HandleGeneration();
  }

  // Converts to a reference of a derived or other type, none if the object is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Two references are equal when they name the same object (or are both none).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  // Identity of the handle itself (stays the same after the object is gone).
  std::uint64_t Key() const { return (std::uint64_t(slot_) << 32) | generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* object) {
  return Ref<T>(object);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<std::uint64_t>()(r.Key()); }
};
