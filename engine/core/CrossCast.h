#pragma once
// dynamic_cast of a component to an interface (or a class without its own type table), with the
// answer kept per dynamic type: where the T part of an object sits relative to its Component part
// is fixed by the object's most derived type, so one real cast per type gives every later answer.
// Hit tests and event delivery ask this for every component they walk past on every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class CrossCast {
 public:
  static T* Of(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (slot.type != type) {
      T* t = dynamic_cast<T*>(c);
      slot.type = type;
      slot.is = t != nullptr;
      slot.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
      return t;
    }
    return slot.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
  }

 private:
  static constexpr std::size_t kSlots = 32;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static thread_local inline std::array<Slot, kSlots> slots_{};
};

}  // namespace engine
