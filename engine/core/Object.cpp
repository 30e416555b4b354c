#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

using detail::HandleSlot;

struct HandleTable {
  std::vector<HandleSlot> slots{1};  // slot 0 is never used: it means "none"
  std::vector<std::uint32_t> free;
  std::uint64_t nextId = 1;
  // Look-ups made after the table is gone (at exit) read as none.
  ~HandleTable() {
    detail::gHandleSlots = nullptr;
    detail::gHandleSlotCount = 0;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& t = Table();
  std::uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
    detail::gHandleSlots = t.slots.data();
    detail::gHandleSlotCount = static_cast<std::uint32_t>(t.slots.size());
  }
  t.slots[slot].object = this;
  slot_ = slot;
  generation_ = t.slots[slot].generation;
  instanceId_ = t.nextId++;
}

Object::~Object() {
  if (destroyPending_) --pendingDestroys_;
  HandleTable& t = Table();
  detail::HandleSlot& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(slot_);
}

namespace detail {
// Empty until the first object is made: every look-up reads as none.
const HandleSlot* gHandleSlots = nullptr;
std::uint32_t gHandleSlotCount = 0;
}  // namespace detail

}  // namespace engine
