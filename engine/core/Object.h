#pragma once
// Base of everything the engine can destroy: scene objects, components, loaded assets.
// Each live object owns a slot in a handle table; `Ref<T>` holds (slot, generation) and reads as
// none once the object is gone.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t HandleSlot() const { return slot_; }
  std::uint32_t HandleGeneration() const { return generation_; }
  // A unique, never reused id for the life of the process.
  std::uint64_t InstanceId() const { return instanceId_; }

  // Set once Destroy has been asked for; the object stays usable until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  // How many live objects are set to be destroyed: while none is, no IsDestroyPending() holds.
  static std::uint64_t pendingDestroys() { return pendingDestroys_; }

  virtual std::string_view ObjectName() const { return {}; }

 private:
  friend class Engine;
  void MarkDestroyPending() {
    if (destroyPending_) return;
    destroyPending_ = true;
    ++pendingDestroys_;
  }
  static inline std::uint64_t pendingDestroys_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t instanceId_ = 0;
  bool destroyPending_ = false;
};

namespace detail {
// The handle table's slots, read inline by every Ref look-up (Object.cpp keeps them).
struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
extern const HandleSlot* gHandleSlots;
extern std::uint32_t gHandleSlotCount;

inline Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= gHandleSlotCount) return nullptr;
  const HandleSlot& s = gHandleSlots[slot];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace engine
