#pragma once
// A growable list whose backing arrays are recycled through a pool shared by all lists of the same
// element type: when a list grows, shrinks or is released its old array goes into the pool under
// its length, and a later list that needs an array takes one from there instead of allocating.
// A sweep, one pool entry per frame in turn, drops the arrays of entries unused for
// collectCondition frames, except for power-of-two lengths (the lengths growth asks for).
//
// The backing array is a std::vector whose length is the capacity (every slot holds a value);
// an empty vector means the list has no array. Arrays are cleared when they go into the pool, so
// the pool keeps no item alive. The pool starts afresh with each engine run and is for the main
// thread only.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/BufferPoolNodeList.h"
#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace BZFramework {

template <class T>
class BetterList {
  static_assert(!std::is_same_v<T, bool>, "BetterList<bool>: std::vector<bool> has no addressable slots; use char");

 public:
  using CompareFunc = std::function<int(const T& left, const T& right)>;

  // One pool entry: the cached arrays of one length.
  struct BufferPoolNode {
    int bufferLength = 0;
    int lastUsedFrame = 0;
    std::list<std::vector<T>> bufferPool;
  };
  // Orders entries by array length.
  struct PoolNodeCompare {
    int operator()(const BufferPoolNode& x, const BufferPoolNode& y) const { return x.bufferLength - y.bufferLength; }
  };

  // Frames without use after which an entry's arrays are dropped.
  static constexpr int collectCondition = 12000;

  std::vector<T> buffer;
  int size = 0;

  // Direct access to the backing array; `size` is not checked.
  T& operator[](int i) { return buffer[i]; }
  const T& operator[](int i) const { return buffer[i]; }

  void Reserve(int capacity) {
    if (static_cast<int>(buffer.size()) < capacity) ResizeBuffer(true, capacity);
  }

  void Add(T item) {
    if (size >= static_cast<int>(buffer.size())) ResizeBuffer(true, 1);
    buffer[size++] = std::move(item);
  }

  void AddRange(std::span<const T> collection, int count) { InsertRange(size, collection, count); }
  void InsertRange(int index, std::span<const T> collection, int count) { InsertRange(index, 0, collection, count); }

  // Inserts collection[start ..] (at most `count` items) at `index`. An index or start outside
  // 0 .. size is logged and nothing changes. Items past the collection's end are not read.
  void InsertRange(int index, int start, std::span<const T> collection, int count) {
    if (index < 0 || index > size || start < 0 || start > size) {
      engine::Log::Error("BetterList.InsertRange: index or start out of range");
      return;
    }
    const int available = static_cast<int>(collection.size()) - start;
    const int n = std::min({static_cast<int>(collection.size()), count, available});
    if (n <= 0) return;
    if (static_cast<int>(buffer.size()) < size + n) ResizeBuffer(true, size + n);
    for (int i = size - 1; i >= index; --i) buffer[i + n] = std::move(buffer[i]);
    for (int k = 0; k < n; ++k) buffer[index + k] = collection[start + k];
    size += n;
  }

  // An index at or beyond the end, or negative, appends.
  void Insert(int index, T item) {
    if (size >= static_cast<int>(buffer.size())) ResizeBuffer(true, 1);
    if (index < 0 || index >= size) {
      buffer[size++] = std::move(item);
      return;
    }
    for (int i = size; i > index; --i) buffer[i] = std::move(buffer[i - 1]);
    buffer[index] = std::move(item);
    ++size;
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  int IndexOf(const T& item) const {
    for (int i = 0; i < size; ++i) {
      if (buffer[i] == item) return i;
    }
    return -1;
  }

  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  // The later items move down; the freed last slot is cleared.
  void RemoveAt(int index) {
    if (index < 0 || index >= size) return;
    for (int i = index; i < size - 1; ++i) buffer[i] = std::move(buffer[i + 1]);
    --size;
    buffer[size] = T{};
  }

  // The last item, its slot cleared; a value-initialised T for an empty list.
  T Pop() {
    if (size <= 0) return T{};
    --size;
    T item = std::move(buffer[size]);
    buffer[size] = T{};
    return item;
  }

  // Forgets the items but keeps the array and what it holds.
  void Clear() { size = 0; }

  // Gives the array to the pool; the list has none afterwards.
  void Release() {
    size = 0;
    RecycleBuffer(std::move(buffer));
    buffer = std::vector<T>();
  }

  // Shrinks the array to the items in use (none for an empty list).
  void Trim() {
    if (size <= 0) {
      RecycleBuffer(std::move(buffer));
      buffer = std::vector<T>();
    } else if (size < static_cast<int>(buffer.size())) {
      ResizeBuffer(false, size);
    }
  }

  // Trims, then hands out the list's own array (not a copy).
  std::vector<T>& ToArray() {
    Trim();
    return buffer;
  }

  // A bubble sort swapping neighbours with compare(left, right) > 0, so equal items keep their
  // order. Each pass starts two before the first swap of the previous one: all before it is sorted.
  void Sort(const CompareFunc& compare) {
    int start = 0;
    for (;;) {
      int firstSwap = -1;
      for (int i = start; i < size - 1; ++i) {
        if (compare(buffer[i], buffer[i + 1]) > 0) {
          std::swap(buffer[i], buffer[i + 1]);
          if (firstSwap < 0) firstSwap = i;
        }
      }
      if (firstSwap < 0) return;
      start = std::max(0, firstSwap - 2);
    }
  }

  // Walks items 0 .. size - 1, reading `size` at each step: items added during the walk are met.
  template <bool Const>
  class Iterator {
   public:
    using Owner = std::conditional_t<Const, const BetterList, BetterList>;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const T&, T&>;

    Iterator() = default;
    explicit Iterator(Owner* list) : list_(list) {}
    reference operator*() const { return list_->buffer[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    void operator++(int) { ++index_; }
    bool operator==(std::default_sentinel_t) const { return index_ >= list_->size; }

   private:
    Owner* list_ = nullptr;
    int index_ = 0;
  };
  Iterator<false> begin() { return Iterator<false>(this); }
  Iterator<true> begin() const { return Iterator<true>(this); }
  std::default_sentinel_t end() const { return {}; }

  // Arrays of exactly `length` waiting in the pool of this element type.
  static int CachedBufferCount(int length) {
    Pool& pool = SharedPool();
    const int index = BinarySearch(pool, length);
    return index < 0 ? 0 : static_cast<int>(pool._bufferMap[index]->bufferPool.size());
  }

 private:
  struct Pool {
    int collectIndex = 0;
    int lastCleanFrame = -1;
    BufferPoolNode cachedSerchNode;
    PoolNodeCompare poolCompare;
    // Spare list cells, kept empty, so moving arrays in and out of entries allocates nothing.
    std::list<std::vector<T>> _invalidNode;
    // One entry per length, sorted by length; entries never move in memory.
    BufferPoolNodeList<std::unique_ptr<BufferPoolNode>> _bufferMap;
  };

  static Pool& SharedPool() {
    static PerRun<Pool> pool;
    return pool.Get();
  }

  static int CurrentFrame() { return engine::Engine::Current() ? engine::Time::frameCount() : 0; }

  static bool IsPowerOfTwo(int n) { return (n & (n - 1)) == 0; }

  // The entry's position, or the complement of the position it would take.
  static int BinarySearch(Pool& pool, int length) {
    pool.cachedSerchNode.bufferLength = length;
    int lo = 0;
    int hi = pool._bufferMap.Count() - 1;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      const int c = pool.poolCompare(*pool._bufferMap[mid], pool.cachedSerchNode);
      if (c == 0) return mid;
      if (c < 0) lo = mid + 1;
      else hi = mid - 1;
    }
    return ~lo;
  }

  void ResizeBuffer(bool expand, int min) {
    const int length = static_cast<int>(buffer.size());
    int minimum = min;
    int desired = min;
    if (expand) {
      minimum = std::max(length > 0 ? std::max(length + 1, 32) : 32, min);
      desired = length > 0 ? std::max(2 * length, 32) : 32;
      if (desired < min) desired = (std::max(32, min) / 32) * 64;
    }
    Pool& pool = SharedPool();
    BufferPoolNode& node = GetCachedBufferPoolNode(minimum, desired, !expand);
    std::vector<T> fresh;
    if (!node.bufferPool.empty()) {
      fresh = std::move(node.bufferPool.front());
      node.bufferPool.front() = std::vector<T>();
      pool._invalidNode.splice(pool._invalidNode.end(), node.bufferPool, node.bufferPool.begin());
    } else {
      fresh = std::vector<T>(static_cast<std::size_t>(desired));
    }
    for (int i = 0; i < size; ++i) fresh[i] = std::move(buffer[i]);
    RecycleBuffer(std::move(buffer));
    buffer = std::move(fresh);
  }

  static void RecycleBuffer(std::vector<T>&& array) {
    if (array.empty()) return;
    std::vector<T> kept = std::move(array);
    for (T& slot : kept) slot = T{};
    Pool& pool = SharedPool();
    const int length = static_cast<int>(kept.size());
    BufferPoolNode& node = GetCachedBufferPoolNode(length, length, true);
    if (!pool._invalidNode.empty()) {
      node.bufferPool.splice(node.bufferPool.end(), pool._invalidNode, std::prev(pool._invalidNode.end()));
      node.bufferPool.back() = std::move(kept);
    } else {
      node.bufferPool.push_back(std::move(kept));
    }
  }

  static BufferPoolNode& GetCachedBufferPoolNode(int minLength, int desiredLength, bool strict) {
    Pool& pool = SharedPool();
    CleanOldBuffer(pool);
    const int now = CurrentFrame();
    if (pool._bufferMap.Count() > 0) {
      int index = BinarySearch(pool, minLength);
      if (!strict) {
        for (int i = index >= 0 ? index : ~index; i < pool._bufferMap.Count(); ++i) {
          BufferPoolNode& node = *pool._bufferMap[i];
          if (!node.bufferPool.empty()) {
            node.lastUsedFrame = now;
            return node;
          }
        }
      } else if (index >= 0) {
        pool._bufferMap[index]->lastUsedFrame = now;
        return *pool._bufferMap[index];
      }
      index = BinarySearch(pool, desiredLength);
      if (index >= 0) {
        pool._bufferMap[index]->lastUsedFrame = now;
        return *pool._bufferMap[index];
      }
    }
    return CreateNewNode(pool, desiredLength, now);
  }

  static BufferPoolNode& CreateNewNode(Pool& pool, int length, int now) {
    auto node = std::make_unique<BufferPoolNode>();
    node->bufferLength = length;
    node->lastUsedFrame = now;
    BufferPoolNode& made = *node;
    const int at = ~BinarySearch(pool, length);
    if (at >= pool._bufferMap.Count()) pool._bufferMap.Add(std::move(node));
    else pool._bufferMap.Insert(at, std::move(node));
    return made;
  }

  // One step of the sweep per frame, over the entries in turn.
  static void CleanOldBuffer(Pool& pool) {
    if (pool._bufferMap.Count() == 0) return;
    const int now = CurrentFrame();
    if (pool.lastCleanFrame == now) return;
    pool.lastCleanFrame = now;
    if (pool.collectIndex >= pool._bufferMap.Count()) pool.collectIndex = 0;
    BufferPoolNode& node = *pool._bufferMap[pool.collectIndex++];
    if (IsPowerOfTwo(node.bufferLength)) return;
    if (now - node.lastUsedFrame < collectCondition) return;
    node.lastUsedFrame = now;
    node.bufferPool.clear();
  }
};

}  // namespace BZFramework
