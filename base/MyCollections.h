#pragma once
// Generic helpers over sequences (any range), lists (random-access ranges with a count), arrays
// (std::vector used as a fixed-size array) and dictionaries (std::map / std::unordered_map).
// A null pointer stands for an absent collection wherever absence matters.
//
// Misuse is logged as an error and answered with the input, -1 or a value-initialised element;
// nothing throws.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/MyCommonConstants.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace BRISEL {

class MyCollections {
 public:
  template <std::ranges::range R>
  using Element = std::ranges::range_value_t<R>;

  // --- emptiness ---
  template <std::ranges::range R>
  static bool IsNullOrEmpty(R&& collection) {
    return std::ranges::begin(collection) == std::ranges::end(collection);
  }
  template <std::ranges::range R>
  static bool IsNullOrEmpty(const R* collection) {
    return !collection || IsNullOrEmpty(*collection);
  }
  template <std::ranges::range R>
  static bool NotNullOrEmpty(R&& collection) {
    return !IsNullOrEmpty(std::forward<R>(collection));
  }
  template <std::ranges::range R>
  static bool NotNullOrEmpty(const R* collection) {
    return !IsNullOrEmpty(collection);
  }

  // --- iteration and shaping ---
  // Calls action(element) or action(element, index) for each element in order; results are
  // dropped. Returns the sequence.
  template <std::ranges::range R, class F>
  static R& ForEach(R& sequence, F&& action) {
    int index = 0;
    for (auto&& element : sequence) {
      if constexpr (std::is_invocable_v<F&, decltype(element), int>) {
        std::invoke(action, element, index);
      } else {
        std::invoke(action, element);
      }
      ++index;
    }
    return sequence;
  }

  template <class T>
  static std::ranges::single_view<T> SingleToEnumerable(T item) {
    return std::ranges::single_view<T>(std::move(item));
  }

  // Position i becomes valueFactory(i).
  template <std::ranges::random_access_range L, class F>
  static L& FillBy(L& list, F&& valueFactory) {
    const auto n = static_cast<int>(std::ranges::size(list));
    for (int i = 0; i < n; ++i) list[i] = std::invoke(valueFactory, i);
    return list;
  }

  template <std::ranges::random_access_range L>
  static L& SwapInPlace(L& list, int index1, int index2) {
    const auto n = static_cast<int>(std::ranges::size(list));
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) {
      engine::Log::Error("SwapInPlace Caused: index out of range. List is not modified");
      return list;
    }
    using std::swap;
    swap(list[index1], list[index2]);
    return list;
  }

  // Fisher-Yates over the engine's shared generator.
  template <std::ranges::random_access_range L>
  static L& Shuffle(L& list) {
    const auto n = static_cast<int>(std::ranges::size(list));
    using std::swap;
    for (int i = 0; i < n - 1; ++i) swap(list[i], list[engine::Random::Range(i, n)]);
    return list;
  }

  // A copy one longer with a value-initialised slot at `index` (which may equal the length).
  template <class T>
  static std::vector<T> InsertAt(const std::vector<T>& array, int index) {
    if (index < 0) {
      engine::Log::Error("Index is less than zero. Array is not modified");
      return array;
    }
    if (static_cast<std::size_t>(index) > array.size()) {
      engine::Log::Error("Index exceeds array length. Array is not modified");
      return array;
    }
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), array.begin() + index);
    result.emplace_back();
    result.insert(result.end(), array.begin() + index, array.end());
    return result;
  }

  // A copy one shorter without the element at `index`.
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    if (index < 0) {
      engine::Log::Error("Index is less than zero. Array is not modified");
      return array;
    }
    if (static_cast<std::size_t>(index) >= array.size()) {
      engine::Log::Error("Index exceeds array length. Array is not modified");
      return array;
    }
    std::vector<T> result;
    result.reserve(array.size() - 1);
    result.insert(result.end(), array.begin(), array.begin() + index);
    result.insert(result.end(), array.begin() + index + 1, array.end());
    return result;
  }

  // --- picks and searches ---
  // A uniformly drawn element (engine generator). An empty collection is logged and gives a
  // value-initialised element.
  template <std::ranges::forward_range R>
  static Element<R> GetRandom(R&& collection) {
    const int n = Count(collection);
    if (n <= 0) {
      engine::Log::Error("GetRandom Caused: source collection is null or empty");
      return Element<R>{};
    }
    return *std::ranges::next(std::ranges::begin(collection), engine::Random::Range(0, n));
  }

  // Negative weights count as 0; an element of weight 0 is never picked; -1 when the total is 0.
  template <std::ranges::range R, class F>
  static int GetWeightedRandomIndex(R&& sequence, F&& weightSelector) {
    std::vector<double> cumulative;
    double total = 0.0;
    int lastPositive = -1;
    for (auto&& element : sequence) {
      const double w = static_cast<double>(std::invoke(weightSelector, element));
      if (w > 0.0) {
        total += w;
        lastPositive = static_cast<int>(cumulative.size());
      }
      cumulative.push_back(total);
    }
    if (lastPositive < 0) return -1;
    const double roll = MyCommonConstants::NextDouble() * total;
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
      if (cumulative[i] > roll) return static_cast<int>(i);
    }
    // The product can round up to the total itself; the draw then belongs to the last weighted one.
    return lastPositive;
  }

  // The element at GetWeightedRandomIndex; with no positive weight it is logged and gives a
  // value-initialised element.
  template <std::ranges::forward_range R, class F>
  static Element<R> GetWeightedRandom(R&& sequence, F&& weightSelector) {
    const int index = GetWeightedRandomIndex(sequence, weightSelector);
    if (index < 0) {
      engine::Log::Error("GetWeightedRandom Caused: no element has a positive weight");
      return Element<R>{};
    }
    return *std::ranges::next(std::ranges::begin(sequence), index);
  }

  // `sampleNumber` distinct positions of the list, drawn uniformly, in list order (selection
  // sampling over the library generator). Too few elements are logged and give an empty array.
  template <std::ranges::random_access_range L>
  static std::vector<Element<L>> ExclusiveSample(const L& list, int sampleNumber) {
    const int count = static_cast<int>(std::ranges::size(list));
    if (sampleNumber < 0 || count < sampleNumber) {
      engine::Log::Error("Cannot sample more elements than what the source collection contains");
      return {};
    }
    std::vector<Element<L>> taken;
    taken.reserve(static_cast<std::size_t>(sampleNumber));
    for (int j = 0; j < count && static_cast<int>(taken.size()) < sampleNumber; ++j) {
      const double chance =
          static_cast<double>(sampleNumber - static_cast<int>(taken.size())) / static_cast<double>(count - j);
      if (chance > MyCommonConstants::NextDouble()) taken.push_back(list[j]);
    }
    return taken;
  }

  // The element with the greatest (smallest) key; the last of equal keys wins. An absent or empty
  // sequence is logged and gives a value-initialised element.
  template <std::ranges::range R, class F>
  static Element<R> MaxBy(R&& sequence, F&& selector) {
    return Extreme(sequence, selector, true, "MaxBy");
  }
  template <std::ranges::range R, class F>
  static Element<R> MaxBy(const R* sequence, F&& selector) {
    if (!sequence) return Missing<Element<R>>("MaxBy");
    return MaxBy(*sequence, selector);
  }
  template <std::ranges::range R, class F>
  static Element<R> MinBy(R&& sequence, F&& selector) {
    return Extreme(sequence, selector, false, "MinBy");
  }
  template <std::ranges::range R, class F>
  static Element<R> MinBy(const R* sequence, F&& selector) {
    if (!sequence) return Missing<Element<R>>("MinBy");
    return MinBy(*sequence, selector);
  }

  template <std::ranges::range R, class P>
  static int FirstIndex(R&& sequence, P&& predicate) {
    int index = 0;
    for (auto&& element : sequence) {
      if (std::invoke(predicate, element)) return index;
      ++index;
    }
    return -1;
  }

  template <std::ranges::random_access_range L, class P>
  static int LastIndex(const L& list, P&& predicate) {
    for (int i = static_cast<int>(std::ranges::size(list)) - 1; i >= 0; --i) {
      if (std::invoke(predicate, list[i])) return i;
    }
    return -1;
  }

  template <std::ranges::range R, class T>
  static int IndexOfItem(R&& sequence, const T& item) {
    return FirstIndex(sequence, [&](const auto& element) { return element == item; });
  }
  template <std::ranges::range R, class T>
  static int IndexOfItem(const R* sequence, const T& item) {
    if (!sequence) {
      engine::Log::Error("IndexOfItem Caused: source collection is null");
      return -1;
    }
    return IndexOfItem(*sequence, item);
  }

  // `desiredPosition` wrapped into 0 .. length - 1 (-1 gives the last position).
  template <std::ranges::sized_range A>
  static int NextIndexInCircle(const A& array, int desiredPosition) {
    const int n = static_cast<int>(std::ranges::size(array));
    if (n <= 0) {
      engine::Log::Error("NextIndexInCircle Caused: source array is null or empty");
      return -1;
    }
    return ((desiredPosition % n) + n) % n;
  }
  template <std::ranges::sized_range A>
  static int NextIndexInCircle(const A* array, int desiredPosition) {
    if (!array) {
      engine::Log::Error("NextIndexInCircle Caused: source array is null or empty");
      return -1;
    }
    return NextIndexInCircle(*array, desiredPosition);
  }

  // --- comparison ---
  // Both absent or empty: true; only one: false; else the same count and every element of
  // `first` found in `second` (multiplicities are not compared).
  template <std::ranges::range A, std::ranges::range B>
  static bool ContentsMatch(const A* first, const B* second) {
    const bool firstEmpty = IsNullOrEmpty(first);
    const bool secondEmpty = IsNullOrEmpty(second);
    if (firstEmpty || secondEmpty) return firstEmpty && secondEmpty;
    if (Count(*first) != Count(*second)) return false;
    for (const auto& element : *first) {
      if (std::ranges::find(*second, element) == std::ranges::end(*second)) return false;
    }
    return true;
  }
  template <std::ranges::range A, std::ranges::range B>
  static bool ContentsMatch(const A& first, const B& second) {
    return ContentsMatch(&first, &second);
  }

  template <class M, std::ranges::range C>
  static bool ContentsMatchKeys(const M* dictionary, const C* check) {
    if (!dictionary) return ContentsMatch(static_cast<const std::vector<typename M::key_type>*>(nullptr), check);
    const auto keys = Keys(*dictionary);
    return ContentsMatch(&keys, check);
  }
  template <class M, std::ranges::range C>
  static bool ContentsMatchKeys(const M& dictionary, const C& check) {
    return ContentsMatchKeys(&dictionary, &check);
  }
  template <class M, std::ranges::range C>
  static bool ContentsMatchValues(const M* dictionary, const C* check) {
    if (!dictionary) return ContentsMatch(static_cast<const std::vector<typename M::mapped_type>*>(nullptr), check);
    const auto values = Values(*dictionary);
    return ContentsMatch(&values, check);
  }
  template <class M, std::ranges::range C>
  static bool ContentsMatchValues(const M& dictionary, const C& check) {
    return ContentsMatchValues(&dictionary, &check);
  }

  // --- dictionaries ---
  // The value under `key`, first stored from `value` (or made by the factory from the key, and the
  // argument if given) when the key is missing.
  template <class M, class V>
    requires(!std::is_invocable_v<V&, const typename M::key_type&>)
  static typename M::mapped_type& GetOrAdd(M& dictionary, const typename M::key_type& key, V&& value) {
    return dictionary.try_emplace(key, std::forward<V>(value)).first->second;
  }
  template <class M, class F>
    requires std::is_invocable_v<F&, const typename M::key_type&>
  static typename M::mapped_type& GetOrAdd(M& dictionary, const typename M::key_type& key, F&& valueFactory) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) it = dictionary.emplace(key, std::invoke(valueFactory, key)).first;
    return it->second;
  }
  template <class M, class F, class A>
  static typename M::mapped_type& GetOrAdd(M& dictionary, const typename M::key_type& key, F&& valueFactory,
                                           A&& factoryArgument) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
      it = dictionary.emplace(key, std::invoke(valueFactory, key, std::forward<A>(factoryArgument))).first;
    }
    return it->second;
  }

 private:
  template <class R>
  static int Count(R&& r) {
    if constexpr (std::ranges::sized_range<R>) {
      return static_cast<int>(std::ranges::size(r));
    } else {
      return static_cast<int>(std::ranges::distance(r));
    }
  }

  template <class T>
  static T Missing(const char* operation) {
    engine::Log::Error(std::string(operation) + " Caused: source collection is null or empty");
    return T{};
  }

  template <class R, class F>
  static Element<R> Extreme(R&& sequence, F& selector, bool greatest, const char* operation) {
    auto it = std::ranges::begin(sequence);
    const auto end = std::ranges::end(sequence);
    if (it == end) return Missing<Element<R>>(operation);
    Element<R> best = *it;
    auto bestKey = std::invoke(selector, best);
    for (++it; it != end; ++it) {
      auto key = std::invoke(selector, *it);
      if (greatest ? !(key < bestKey) : !(bestKey < key)) {
        best = *it;
        bestKey = std::move(key);
      }
    }
    return best;
  }

  template <class M>
  static std::vector<typename M::key_type> Keys(const M& dictionary) {
    std::vector<typename M::key_type> keys;
    for (const auto& [k, v] : dictionary) keys.push_back(k);
    return keys;
  }
  template <class M>
  static std::vector<typename M::mapped_type> Values(const M& dictionary) {
    std::vector<typename M::mapped_type> values;
    for (const auto& [k, v] : dictionary) values.push_back(v);
    return values;
  }
};

}  // namespace BRISEL
