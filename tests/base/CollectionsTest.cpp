// Collection helpers: emptiness, picks and draws, array edits, set comparison, dictionaries and
// the lazy distinct view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Extensions.h"
#include "base/MyCollections.h"
#include "base/MyCommonConstants.h"
#include "base/MyObsoleteExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using BRISEL::MyCollections;
using BRISEL::MyObsoleteExtensions;
using ContainerCoreMain::Extensions;

namespace {

// Error lines written while `f` runs.
template <class F>
std::vector<std::string> Errors(F&& f) {
  // The listener holds this vector by reference, so it must be removed from the log before the
  // function returns. Collected messages stay in the order they were logged, and lines of other
  // log types are dropped.
  std::vector<std::string> errors;
  auto token = engine::Log::OnMessage().Add([&](const std::string& m, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error) errors.push_back(m);
  });
  f();
  engine::Log::OnMessage().Remove(token);
  return errors;
}

// Serves as the element type of a set below, so the emptiness check is also compiled for a
// container of scoped enum values.
enum class Fruit { Apple, Pear };

}  // namespace

// The helpers take a container either by reference or by pointer, and a null pointer counts as
// empty. The positive and negative forms must stay exact opposites for null as well:
// IsEmpty(absent) is true and IsNotEmpty(absent) is false.
TEST(Collections, Emptiness) {
  const std::vector<int> none;
  const std::vector<int> one = {1};
  const std::map<std::string, int> pairs = {{"a", 1}};
  const std::set<Fruit> fruits;
  const std::vector<int>* absent = nullptr;
  EXPECT_TRUE(Extensions::IsEmpty(none));
  EXPECT_TRUE(Extensions::IsEmpty(absent));
  EXPECT_TRUE(Extensions::IsEmpty(fruits));
  EXPECT_FALSE(Extensions::IsEmpty(one));
  EXPECT_TRUE(Extensions::IsNotEmpty(pairs));
  EXPECT_FALSE(Extensions::IsNotEmpty(absent));
  EXPECT_FALSE(Extensions::IsNotEmpty(none));

  // A sequence without a count is empty when it yields nothing.
  auto odd = one | std::views::filter([](int v) { return v % 2 == 0; });
  // The predicate keeps even numbers, so the single 1 is dropped. A filter view has no size(), so
  // emptiness has to be found by comparing begin with end. Its begin() is not const, which is why
  // the view is a plain variable here.
  EXPECT_TRUE(MyCollections::IsNullOrEmpty(odd));
  EXPECT_TRUE(MyCollections::IsNullOrEmpty(absent));
  EXPECT_TRUE(MyCollections::NotNullOrEmpty(&one));
  EXPECT_FALSE(MyCollections::NotNullOrEmpty(none));
}

TEST(Collections, SearchesAndPositions) {
  struct Row {
    int length;
    int desired;
    int expected;
  };
  // The index wraps in both directions into 0..length-1. For length 5, 7 gives 2, while -1 and -6
  // both give 4. A bare C++ % would give -1 for those two, so negative remainders need the length
  // added back.
  for (Row r : {Row{5, 7, 2}, Row{5, -1, 4}, Row{5, -6, 4}, Row{5, 5, 0}, Row{5, 3, 3}, Row{1, -9, 0}, Row{1, 4, 0}}) {
    EXPECT_EQ(MyCollections::NextIndexInCircle(std::vector<int>(r.length), r.desired), r.expected)
        << r.length << " " << r.desired;
  }
  const std::vector<int>* absent = nullptr;
  int index = 0;
  // An empty source has no valid position, so the call logs one line and gives -1. The index
  // starts at 0 so that the failure value is visibly written.
  EXPECT_EQ(Errors([&] { index = MyCollections::NextIndexInCircle(std::vector<int>{}, 3); }),
            std::vector<std::string>{"NextIndexInCircle Caused: source array is null or empty"});
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Errors([&] { index = MyCollections::IndexOfItem(absent, 3); }),
            std::vector<std::string>{"IndexOfItem Caused: source collection is null"});
  EXPECT_EQ(index, -1);

  const std::vector<int> values = {4, 9, 4, 7};
  auto isFour = [](int v) { return v == 4; };
  // Both searches use the same predicate on {4, 9, 4, 7}: the first 4 is at 0 and the last at 2. A
  // search that finds nothing gives -1 too, but that is a normal result and not the logged failure
  // above.
  EXPECT_EQ(MyCollections::FirstIndex(values, isFour), 0);
  EXPECT_EQ(MyCollections::LastIndex(values, isFour), 2);
  EXPECT_EQ(MyCollections::FirstIndex(values, [](int v) { return v > 10; }), -1);
  EXPECT_EQ(MyCollections::IndexOfItem(values, 7), 3);
  EXPECT_EQ(MyCollections::IndexOfItem(values, 8), -1);

  // Among equal keys the last element wins, for both ends.
  using Tagged = std::pair<int, char>;
  // The letters tell equal keys apart. std::max_element would pick 'b' in maxRow and
  // std::min_element 'a' in minRow, since both keep the first of equals, so neither can simply
  // replace these helpers.
  const std::vector<Tagged> maxRow = {{3, 'a'}, {7, 'b'}, {7, 'c'}};
  const std::vector<Tagged> minRow = {{2, 'a'}, {2, 'b'}, {5, 'c'}};
  auto key = [](const Tagged& t) { return t.first; };
  EXPECT_EQ(MyCollections::MaxBy(maxRow, key).second, 'c');
  EXPECT_EQ(MyCollections::MinBy(minRow, key).second, 'b');
  // Starts with a value that differs from Tagged{}, so the check below shows that a failed pick
  // returns a value-initialised element.
  Tagged got{1, 'x'};
  EXPECT_EQ(Errors([&] { got = MyCollections::MaxBy(std::vector<Tagged>{}, key); }),
            std::vector<std::string>{"MaxBy Caused: source collection is null or empty"});
  EXPECT_EQ(got, Tagged{});
  // The cast gives the template an element type to deduce, which a bare nullptr could not. Null
  // and empty sources share one message.
  EXPECT_EQ(Errors([&] { got = MyCollections::MinBy(static_cast<const std::vector<Tagged>*>(nullptr), key); }),
            std::vector<std::string>{"MinBy Caused: source collection is null or empty"});
}

TEST(Collections, ShapingInPlace) {
  std::vector<int> seen;
  std::vector<int> indices;
  std::vector<int> values = {5, 6, 7};
  // The addresses are compared because ForEach must hand back the same container, not a copy, so
  // that calls can be chained. This callback also takes the position as a second argument.
  EXPECT_EQ(&MyCollections::ForEach(values, [&](int v, int i) { seen.push_back(v); indices.push_back(i); }), &values);
  // A callback may take the value alone and may return something. The comma expression pushes
  // first and then returns v, so 50, 60 and 70 land after the 5, 6 and 7 of the previous walk.
  MyCollections::ForEach(values, [&](int v) { return seen.push_back(v * 10), v; });
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 50, 60, 70}));
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));

  // FillBy writes into the slots that already exist and passes the index to the callback, so the
  // vector must have its final size beforehand.
  std::vector<int> filled(4);
  MyCollections::FillBy(filled, [](int i) { return i * i; });
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 4, 9}));
  MyCollections::SwapInPlace(filled, 0, 3);
  EXPECT_EQ(filled, (std::vector<int>{9, 1, 4, 0}));
  // Index 4 is one past the end of four elements. The swap must check both indices before it
  // writes, because the array has to come out unchanged.
  EXPECT_EQ(Errors([&] { MyCollections::SwapInPlace(filled, 0, 4); }).size(), 1u);
  EXPECT_EQ(filled, (std::vector<int>{9, 1, 4, 0}));

  auto single = MyCollections::SingleToEnumerable(std::string("only"));
  EXPECT_EQ(std::vector<std::string>(single.begin(), single.end()), std::vector<std::string>{"only"});
}

TEST(Collections, ArrayEdits) {
  const std::vector<std::string> xy = {"x", "y"};
  struct Row {
    bool insert;
    int index;
    std::vector<std::string> expected;
    const char* error;
  };
  // Insertion puts in a default element, here an empty string, and accepts indices 0..2 for two
  // elements, where 2 appends. Removal accepts just 0..1. With a bad index the result is an
  // unchanged copy of the input plus one error line, not an empty array.
  const Row rows[] = {
      {true, 0, {"", "x", "y"}, nullptr},
      {true, 1, {"x", "", "y"}, nullptr},
      {true, 2, {"x", "y", ""}, nullptr},
      {true, 3, xy, "Index exceeds array length. Array is not modified"},
      {true, -1, xy, "Index is less than zero. Array is not modified"},
      {false, 0, {"y"}, nullptr},
      {false, 1, {"x"}, nullptr},
      {false, 2, xy, "Index exceeds array length. Array is not modified"},
      {false, -1, xy, "Index is less than zero. Array is not modified"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> result;
    const auto errors = Errors([&] {
      result = r.insert ? MyCollections::InsertAt(xy, r.index) : MyCollections::RemoveAt(xy, r.index);
    });
    EXPECT_EQ(result, r.expected) << r.insert << " " << r.index;
    EXPECT_EQ(errors, r.error ? std::vector<std::string>{r.error} : std::vector<std::string>{});
  }
  const std::vector<int> digits = {0, 1, 2, 3, 4};
  // The arguments are a start and a length, not a start and an end: (1, 3) gives three elements. A
  // start equal to the size is valid as long as the length is 0.
  EXPECT_EQ(Extensions::SubArray(digits, 1, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Extensions::SubArray(digits, 5, 0), std::vector<int>{});
  std::vector<int> outside = {9};
  // Elements 3 and 4 exist, but 3 + 3 reaches past the end at 5. The range is not cut down to what
  // fits: the call logs once and returns nothing.
  EXPECT_EQ(Errors([&] { outside = Extensions::SubArray(digits, 3, 3); }).size(), 1u);
  EXPECT_TRUE(outside.empty());
}

TEST(Collections, UniformDraws) {
  // Every one of the 24 orders of four elements comes out of the shuffle, about equally often.
  engine::Random::InitState(7);
  // The shuffled vector itself is the key, so each distinct order gets its own counter. With 4800
  // runs over 24 orders the expected count is 200. The spread is about 14, so a tolerance of 60
  // leaves room for chance but catches a biased swap.
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 4800; ++i) {
    // Rebuilt on every pass so that each shuffle starts from the same order. Reshuffling one
    // vector could hide a bias, as the errors of successive runs would mix.
    std::vector<int> v = {0, 1, 2, 3};
    ++orders[MyCollections::Shuffle(v)];
  }
  ASSERT_EQ(orders.size(), 24u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 200, 60);

  std::map<int, int> picks;
  const std::vector<int> three = {10, 20, 30};
  for (int i = 0; i < 3000; ++i) ++picks[MyCollections::GetRandom(three)];
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& [value, count] : picks) EXPECT_NEAR(count, 1000, 120);
  // An empty source has nothing to return, so the call logs once and gives a value-initialised
  // int. The 5 makes that 0 visible.
  int none = 5;
  EXPECT_EQ(Errors([&] { none = MyCollections::GetRandom(std::vector<int>{}); }).size(), 1u);
  EXPECT_EQ(none, 0);
}

TEST(Collections, WeightedDraws) {
  // Weighted draws take their numbers from this generator, not from engine::Random, so this is the
  // one to seed for a repeatable run.
  BRISEL::MyCommonConstants::SystemRandom().seed(11);
  auto self = [](float w) { return w; };
  // Weights of zero or below must not be drawn and must not reduce the total either. Index 2 is
  // then the sole candidate, whatever number comes up.
  const std::vector<float> skewed = {-1.0f, 0.0f, 2.0f};
  for (int i = 0; i < 200; ++i) ASSERT_EQ(MyCollections::GetWeightedRandomIndex(skewed, self), 2);
  // With no positive weight there is nothing to choose, so the index is -1. Callers have to check
  // for it before they use the result as a subscript.
  EXPECT_EQ(MyCollections::GetWeightedRandomIndex(std::vector<float>{0.0f, 0.0f}, self), -1);
  EXPECT_EQ(MyCollections::GetWeightedRandomIndex(std::vector<float>{}, self), -1);

  // Draws follow the weights.
  const std::vector<float> weights = {1.0f, 0.0f, 3.0f};
  // The weights sum to 4, so index 2 should come up in 3/4 of the draws and index 1 not at all.
  // Over 8000 draws the share varies by about 0.005, well within 0.03.
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 8000; ++i) ++counts[MyCollections::GetWeightedRandomIndex(weights, self)];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 8000.0, 0.75, 0.03);
  // This variant returns the element and not its index: the 2.0 is the value stored at position 2.
  // Without a drawable element it logs an error and returns 0, as checked next.
  EXPECT_FLOAT_EQ(MyCollections::GetWeightedRandom(skewed, self), 2.0f);

  float got = 9.0f;
  EXPECT_EQ(Errors([&] { got = MyCollections::GetWeightedRandom(std::vector<float>{0.0f}, self); }).size(), 1u);
  EXPECT_EQ(got, 0.0f);
}

TEST(Collections, ExclusiveSampleKeepsOrderAndIsFair) {
  BRISEL::MyCommonConstants::SystemRandom().seed(3);
  const std::vector<int> source = {0, 1, 2, 3, 4, 5};
  // Counts how often each value is sampled. Two of six are taken 6000 times, so each should appear
  // 6000 * 2 / 6 = 2000 times. A sampler that keeps list order but favours early elements would
  // fail here.
  int hits[6] = {};
  for (int i = 0; i < 6000; ++i) {
    const auto sample = MyCollections::ExclusiveSample(source, 2);
    ASSERT_EQ(sample.size(), 2u);
    ASSERT_LT(sample[0], sample[1]);  // distinct, in list order
    for (int v : sample) ++hits[v];
  }
  for (int h : hits) EXPECT_NEAR(h, 2000, 150);
  // Sampling as many as there are leaves no choice, so the result equals the source, order
  // included. One more than that is an error with an empty result, not a shorter sample.
  EXPECT_EQ(MyCollections::ExclusiveSample(source, 6), source);
  EXPECT_TRUE(MyCollections::ExclusiveSample(source, 0).empty());
  std::vector<int> tooMany = {1};
  EXPECT_EQ(Errors([&] { tooMany = MyCollections::ExclusiveSample(source, 7); }),
            std::vector<std::string>{"Cannot sample more elements than what the source collection contains"});
  EXPECT_TRUE(tooMany.empty());
}

// Two collections match when they have the same length and the same distinct elements. Order and
// the number of repeats do not count: {a, a, b} matches {a, b, b}, but {a} does not match {a, a}
// because the lengths differ.
TEST(Collections, ContentsMatch) {
  using V = std::vector<std::string>;
  const V empty;
  const V* absent = nullptr;
  struct Row {
    V first;
    V second;
    bool match;
  };
  for (const Row& r : {Row{{"a", "a", "b"}, {"a", "b", "b"}, true}, Row{{"a", "b"}, {"b", "a"}, true},
                       Row{{"a", "b"}, {"a", "c"}, false}, Row{{"a"}, {"a", "a"}, false}, Row{{}, {}, true},
                       Row{{"a"}, {}, false}}) {
    // Checked in both directions, since a one-sided search for missing elements would give
    // different answers when the arguments are swapped.
    EXPECT_EQ(MyCollections::ContentsMatch(r.first, r.second), r.match);
    EXPECT_EQ(MyCollections::ContentsMatch(r.second, r.first), r.match);
  }
  // Null is treated as an empty collection: it matches another null and an empty one, but not one
  // with elements. The dictionary variants at the end follow the same rule.
  EXPECT_TRUE(MyCollections::ContentsMatch(absent, absent));
  EXPECT_TRUE(MyCollections::ContentsMatch(absent, &empty));
  const V one = {"a"};
  EXPECT_FALSE(MyCollections::ContentsMatch(&one, absent));

  const std::map<std::string, int> dictionary = {{"k1", 1}, {"k2", 2}};
  EXPECT_TRUE(MyCollections::ContentsMatchKeys(dictionary, V{"k2", "k1"}));
  EXPECT_FALSE(MyCollections::ContentsMatchKeys(dictionary, V{"k1", "k3"}));
  EXPECT_TRUE(MyCollections::ContentsMatchValues(dictionary, std::vector<int>{2, 1}));
  EXPECT_FALSE(MyCollections::ContentsMatchValues(dictionary, std::vector<int>{2}));
  EXPECT_TRUE(MyCollections::ContentsMatchKeys(static_cast<const std::map<std::string, int>*>(nullptr), &empty));
}

TEST(Collections, DictionaryGetOrAdd) {
  std::unordered_map<std::string, int> d = {{"a", 1}};
  int made = 0;
  // Counts its calls before computing the result, so the count can show that the second lookup of
  // "ccc" finds the stored 30.
  auto factory = [&](const std::string& key) { return ++made, static_cast<int>(key.size()) * 10; };
  EXPECT_EQ(MyCollections::GetOrAdd(d, "a", 5), 1);
  EXPECT_EQ(MyCollections::GetOrAdd(d, "bb", 5), 5);
  EXPECT_EQ(MyCollections::GetOrAdd(d, "ccc", factory), 30);
  EXPECT_EQ(MyCollections::GetOrAdd(d, "ccc", factory), 30);
  EXPECT_EQ(made, 1);  // the factory runs only for a missing key
  // Arguments after the factory are passed on to it behind the key: the two letters of "dd" plus
  // 100 give 102.
  EXPECT_EQ(MyCollections::GetOrAdd(d, "dd", [](const std::string& k, int base) { return base + int(k.size()); }, 100),
            102);
  MyCollections::GetOrAdd(d, "a", 0) = 7;  // the result is the stored value itself
  EXPECT_EQ(d.at("a"), 7);

  // The first call uses up 1 although "a" exists and 7 is returned, so "new" receives 2.
  // Generators with side effects or a high cost therefore behave differently here than in
  // GetOrAdd.
  int generated = 0;
  auto generator = [&] { return ++generated; };
  EXPECT_EQ(MyObsoleteExtensions::GetOrDefault(d, "a", generator), 7);
  EXPECT_EQ(MyObsoleteExtensions::GetOrDefault(d, "new", generator), 2);
  EXPECT_EQ(generated, 2);  // called on every call, also for a key that exists
  EXPECT_EQ(MyObsoleteExtensions::GetOrDefault(d, "other", 9), 9);
}

TEST(Collections, DistinctByIsLazyAndRepeatable) {
  const std::vector<std::string> words = {"apple", "avocado", "banana", "blueberry", "apricot", "cherry"};
  int calls = 0;
  // The key is the first letter, and the first word with a given letter wins: "apple" hides
  // "avocado" and "apricot". The counter shows when the key function is called.
  auto distinct = Extensions::DistinctBy(words, [&](const std::string& w) { return ++calls, w[0]; });
  EXPECT_EQ(calls, 0);  // nothing runs before the walk
  const std::vector<std::string> expected = {"apple", "banana", "cherry"};
  // The second walk must give the same words, so the set of keys already seen has to belong to one
  // walk and not to the view. Shared between walks, it would leave the second one empty.
  for (int walk = 0; walk < 2; ++walk) {
    std::vector<std::string> got;
    for (const std::string& w : distinct) got.push_back(w);
    EXPECT_EQ(got, expected) << "walk " << walk;
  }
  // An rvalue source is kept by the view.
  std::vector<int> got;
  // The vector is a temporary in the range expression. A view that merely referred to it could be
  // left with destroyed elements during the loop, so the view has to take ownership.
  for (int v : Extensions::DistinctBy(std::vector<int>{3, 1, 3, 2, 1}, [](int v) { return v; })) got.push_back(v);
  EXPECT_EQ(got, (std::vector<int>{3, 1, 2}));
}
