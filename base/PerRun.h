#pragma once
// A static that lives for one run of the game. The value starts afresh whenever a new engine runs
// in the process, so nothing of one run (listeners, cached tables, the kept native callback)
// leaks into the next one.
#include <cstdint>

// Changes whenever a different engine is current; 0 without an engine.
std::uint64_t CurrentRunStamp();

template <class T>
class PerRun {
 public:
  T& Get() {
    const std::uint64_t stamp = CurrentRunStamp();
    if (stamp != stamp_) {
      value_ = T{};
      stamp_ = stamp;
    }
    return value_;
  }
  T& operator*() { return Get(); }
  T* operator->() { return &Get(); }

 private:
  T value_{};
  std::uint64_t stamp_ = 0;
};
