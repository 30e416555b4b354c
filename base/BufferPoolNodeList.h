#pragma once
// The smallest growable list, used by the buffer pool of BetterList to keep its entries.
#include <utility>
#include <vector>

namespace BZFramework {

template <class T>
class BufferPoolNodeList {
 public:
  // Backing array (its length is the capacity; empty when there is none) and items in use.
  std::vector<T> buffer;
  int size = 0;

  int Count() const { return size; }

  void Add(T item) {
    if (size >= static_cast<int>(buffer.size())) EnsureCapacity();
    buffer[size++] = std::move(item);
  }

  // An index at or beyond the end, or negative, appends.
  void Insert(int index, T item) {
    if (size >= static_cast<int>(buffer.size())) EnsureCapacity();
    if (index < 0 || index >= size) {
      buffer[size++] = std::move(item);
      return;
    }
    for (int i = size; i > index; --i) buffer[i] = std::move(buffer[i - 1]);
    buffer[index] = std::move(item);
    ++size;
  }

  // A new array of twice the length (4 when there was none), keeping the items.
  void EnsureCapacity() {
    std::vector<T> grown(buffer.empty() ? 4 : buffer.size() * 2);
    for (int i = 0; i < size; ++i) grown[i] = std::move(buffer[i]);
    buffer = std::move(grown);
  }

  T& operator[](int i) { return buffer[i]; }
  const T& operator[](int i) const { return buffer[i]; }
};

}  // namespace BZFramework
