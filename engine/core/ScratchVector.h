#pragma once
// A vector borrowed for the length of a scope from a pool kept per element type: per-frame work
// that needs a short list reuses a warm buffer instead of allocating one, and nested (re-entrant)
// uses each borrow their own. The vector comes empty and goes back cleared.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchVector {
 public:
  ScratchVector() {
    if (Pool* pool = Live(); pool && !pool->free.empty()) {
      v_.swap(pool->free.back());
      pool->free.pop_back();
    }
  }
  ~ScratchVector() {
    v_.clear();
    if (Pool* pool = Live()) pool->free.push_back(std::move(v_));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& operator*() { return v_; }
  std::vector<T>* operator->() { return &v_; }

 private:
  struct Pool {
    std::vector<std::vector<T>> free;
    ~Pool() { Gone() = true; }
  };
  // Set once the thread's pool is destroyed: uses from later destructors (at exit) then simply
  // allocate, as a plain vector would.
  static bool& Gone() {
    static thread_local bool gone = false;
    return gone;
  }
  static Pool* Live() {
    if (Gone()) return nullptr;
    static thread_local Pool pool;
    return Gone() ? nullptr : &pool;
  }
  std::vector<T> v_;
};

}  // namespace engine
