#pragma once
// Small helpers of the library, offered as static functions on any element type.
//
// Collections: a null pointer stands for an absent collection.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <set>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace ContainerCoreMain {

class Extensions {
 public:
  // --- collections ---
  // Absent, or a count of 0.
  template <std::ranges::range C>
  static bool IsEmpty(const C& collection) {
    if constexpr (std::ranges::sized_range<const C>) {
      return std::ranges::size(collection) == 0;
    } else {
      return std::ranges::begin(collection) == std::ranges::end(collection);
    }
  }
  template <std::ranges::range C>
  static bool IsEmpty(const C* collection) {
    return !collection || IsEmpty(*collection);
  }
  template <std::ranges::range C>
  static bool IsNotEmpty(const C& collection) {
    return !IsEmpty(collection);
  }
  template <std::ranges::range C>
  static bool IsNotEmpty(const C* collection) {
    return !IsEmpty(collection);
  }

  // A copy of `length` elements from `offset`; a window outside the array is logged and gives an
  // empty array.
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& array, int offset, int length) {
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > array.size()) {
      engine::Log::Error("SubArray Caused: offset and length lie outside the array");
      return {};
    }
    return std::vector<T>(array.begin() + offset, array.begin() + offset + length);
  }

  // The elements whose key was not met before, in order, computed lazily. Each enumeration starts
  // with no keys seen, so the range can be walked again.
  template <class R, class F>
  class DistinctByRange {
   public:
    using Base = std::views::all_t<R>;
    using Reference = std::ranges::range_reference_t<Base>;
    using Key = std::decay_t<std::invoke_result_t<F&, Reference>>;
    using Seen = std::conditional_t<requires(const Key& k) { std::hash<Key>{}(k); }, std::unordered_set<Key>,
                                    std::set<Key>>;

    class Iterator {
     public:
      using iterator_concept = std::input_iterator_tag;
      using value_type = std::ranges::range_value_t<Base>;
      using difference_type = std::ptrdiff_t;

      Iterator() = default;
      Iterator(DistinctByRange* owner, std::ranges::iterator_t<Base> it)
          : owner_(owner), it_(std::move(it)), seen_(std::make_shared<Seen>()) {
        Settle();
      }
      Reference operator*() const { return *it_; }
      Iterator& operator++() {
        ++it_;
        Settle();
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(std::default_sentinel_t) const { return it_ == std::ranges::end(owner_->base_); }

     private:
      // Moves to the first element at or after the current one whose key is new, and marks it seen.
      void Settle() {
        const auto end = std::ranges::end(owner_->base_);
        for (; it_ != end; ++it_) {
          if (seen_->insert(std::invoke(owner_->keySelector_, *it_)).second) return;
        }
      }
      DistinctByRange* owner_ = nullptr;
      std::ranges::iterator_t<Base> it_{};
      std::shared_ptr<Seen> seen_;
    };

    DistinctByRange(R&& source, F keySelector)
        : base_(std::views::all(std::forward<R>(source))), keySelector_(std::move(keySelector)) {}
    Iterator begin() { return Iterator(this, std::ranges::begin(base_)); }
    std::default_sentinel_t end() const { return {}; }

   private:
    Base base_;
    F keySelector_;
  };

  // An lvalue source is referred to and must outlive the result; an rvalue source is kept inside it.
  template <std::ranges::viewable_range R, class F>
  static DistinctByRange<R, std::decay_t<F>> DistinctBy(R&& sequence, F&& keySelector) {
    return DistinctByRange<R, std::decay_t<F>>(std::forward<R>(sequence), std::forward<F>(keySelector));
  }
};

}  // namespace ContainerCoreMain
