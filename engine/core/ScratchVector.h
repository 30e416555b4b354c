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
    auto& pool = Pool();
    if (!pool.empty()) {
      v_.swap(pool.back());
      pool.pop_back();
    }
  }
  ~ScratchVector() {
    v_.clear();
    Pool().push_back(std::move(v_));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& operator*() { return v_; }
  std::vector<T>* operator->() { return &v_; }

 private:
  static std::vector<std::vector<T>>& Pool() {
    static thread_local std::vector<std::vector<T>> pool;
    return pool;
  }
  std::vector<T> v_;
};

}  // namespace engine
