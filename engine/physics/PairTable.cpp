#include "engine/physics/PairTable.h"

namespace engine {

std::size_t PairTable::Hash(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ull;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

std::size_t PairTable::SlotOf(std::uint64_t key) const {
  std::size_t i = Hash(key) & mask_;
  while (true) {
    std::int32_t e = buckets_[i];
    if (e < 0 || entries_[static_cast<std::size_t>(e)].key == key) return i;
    i = (i + 1) & mask_;
  }
}

int PairTable::Find(std::uint64_t key) const {
  if (buckets_.empty()) return -1;
  return buckets_[SlotOf(key)];
}

void PairTable::Grow() {
  std::size_t size = buckets_.empty() ? 64 : buckets_.size() * 2;
  buckets_.assign(size, -1);
  mask_ = size - 1;
  for (std::size_t e = 0; e < entries_.size(); ++e) buckets_[SlotOf(entries_[e].key)] = static_cast<std::int32_t>(e);
}

int PairTable::Insert(const Entry& entry) {
  // Keep the load under one half so probes stay short.
  if ((entries_.size() + 1) * 2 > buckets_.size()) Grow();
  std::size_t slot = SlotOf(entry.key);
  int index = static_cast<int>(entries_.size());
  entries_.push_back(entry);
  buckets_[slot] = index;
  return index;
}

void PairTable::RemoveAt(int index) {
  const std::size_t idx = static_cast<std::size_t>(index);
  // Free the bucket, then shift later members of the probe run back (no tombstones).
  std::size_t hole = SlotOf(entries_[idx].key);
  buckets_[hole] = -1;
  std::size_t i = (hole + 1) & mask_;
  while (buckets_[i] >= 0) {
    std::size_t home = Hash(entries_[static_cast<std::size_t>(buckets_[i])].key) & mask_;
    // Move it into the hole when the hole lies between its home and its current bucket.
    bool move = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (move) {
      buckets_[hole] = buckets_[i];
      buckets_[i] = -1;
      hole = i;
    }
    i = (i + 1) & mask_;
  }
  const std::size_t last = entries_.size() - 1;
  if (idx != last) {
    entries_[idx] = entries_[last];
    buckets_[SlotOf(entries_[idx].key)] = static_cast<std::int32_t>(idx);
  }
  entries_.pop_back();
}

}  // namespace engine
