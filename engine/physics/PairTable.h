#pragma once
// The collider pairs in contact, keyed by the two collider slots. Dense storage (walked once per
// step to find the pairs that ended) with an open-addressing index; no allocation once grown.
#include <cstdint>
#include <vector>

namespace engine {

class PairTable {
 public:
  // Small, so that the walk over every pair each step reads few cache lines.
  struct Entry {
    std::uint64_t key = 0;       // (low slot << 32) | high slot
    std::uint32_t lastStep = 0;  // step that last saw the pair
    bool trigger = false;
    std::uint32_t epochLow = 0;  // epochs of the two slots when the pair began
    std::uint32_t epochHigh = 0;
#ifndef NDEBUG
    // The Bullet objects of the two slots when the pair was last seen (checks only).
    const void* objectLow = nullptr;
    const void* objectHigh = nullptr;
#endif
  };

  static std::uint64_t Key(int slotA, int slotB) {
    std::uint32_t lo = static_cast<std::uint32_t>(slotA < slotB ? slotA : slotB);
    std::uint32_t hi = static_cast<std::uint32_t>(slotA < slotB ? slotB : slotA);
    return (std::uint64_t(lo) << 32) | hi;
  }
  static int LowSlot(std::uint64_t key) { return static_cast<int>(key >> 32); }
  static int HighSlot(std::uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

  // Index of the entry with this key, or -1.
  int Find(std::uint64_t key) const;
  // Adds an entry (the key must be absent) and returns its index.
  int Insert(const Entry& entry);
  // Removes the entry at index; the last entry moves into its place.
  void RemoveAt(int index);

  int size() const { return static_cast<int>(entries_.size()); }
  Entry& operator[](int index) { return entries_[static_cast<std::size_t>(index)]; }
  const Entry& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }

 private:
  static std::size_t Hash(std::uint64_t key);
  void Grow();
  std::size_t SlotOf(std::uint64_t key) const;  // bucket holding key, or the empty bucket where it would go

  std::vector<Entry> entries_;
  std::vector<std::int32_t> buckets_;  // entry index, -1 when empty
  std::size_t mask_ = 0;
};

}  // namespace engine
