#pragma once
// A per-frame callback list's memory of which entries took a call at its last whole walk. Most
// listed components wait switched off, inactive or unstarted for long stretches, and reading each
// one's state costs a cache miss per entry and frame. While no component's activity changed
// (see NoteChange) and the list kept its length, a walk visits only the remembered
// entries: every other one was idle then and still is. A change made by a callback during the walk
// sends the rest of that walk back to visiting every entry.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LiveEntries {
 public:
  // Called wherever a component may start or stop taking callbacks: its enabled flag or its
  // object's activity changed, OnEnable/OnDisable/Start ran, or it ended.
  static void NoteChange() { ++changes_; }
  static std::uint64_t changes() { return changes_; }

  // Walks entries [0, count) in order. `visit(i)` handles entry i exactly as a walk over all would
  // and returns true when it called the entry (false when the entry was idle or is to be dropped).
  template <class Visit>
  void Walk(std::size_t count, Visit&& visit) {
    const std::uint64_t changes = changes_;
    const bool whole = !(valid_ && seen_ == changes && length_ == count);
    std::size_t from = 0;
    if (whole) {
      at_.clear();
    } else {
      from = count;
      for (std::size_t k = 0; k < at_.size(); ++k) {
        const std::size_t i = at_[k];
        visit(i);
        if (changes_ != changes) {
          from = i + 1;
          break;
        }
      }
    }
    for (std::size_t i = from; i < count; ++i)
      if (visit(i) && whole) at_.push_back(static_cast<std::uint32_t>(i));
    if (whole) {
      // The first walk after a level is built lists nearly every entry (each takes its first call
      // and most then drop out): the room for thousands is given back once far fewer are left.
      if (at_.capacity() > kKeptRoom && at_.size() < at_.capacity() / 4) at_.shrink_to_fit();
      valid_ = changes_ == changes;
      seen_ = changes;
      length_ = count;
    } else if (changes_ != changes) {
      valid_ = false;
    }
  }

  // The list lost entries (or was rebuilt): the next walk visits all.
  void Forget() { valid_ = false; }

 private:
  static constexpr std::size_t kKeptRoom = 4096;
  static inline std::uint64_t changes_ = 0;
  std::vector<std::uint32_t> at_;
  std::uint64_t seen_ = 0;
  std::size_t length_ = 0;
  bool valid_ = false;
};

}  // namespace engine
