// The pooled list: growth sizes, reuse of pooled arrays, the sweep of unused lengths, and the
// list operations themselves. Each test uses its own element type, so it starts with an empty pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/BetterList.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using BZFramework::BetterList;

namespace {

template <int Tag>
struct Item {
  int value = 0;
  int order = 0;
  friend bool operator==(const Item&, const Item&) = default;
};

template <class T>
std::vector<T> Items(const BetterList<T>& list) {
  std::vector<T> items;
  for (const T& item : list) items.push_back(item);
  return items;
}

template <class T>
void Fill(BetterList<T>& list, int count) {
  for (int i = 0; i < count; ++i) list.Add(T{i});
}

}  // namespace

TEST(BetterList, GrowthTakesPooledArrays) {
  using L = BetterList<Item<1>>;
  L a;
  Fill(a, 32);
  EXPECT_EQ(a.buffer.size(), 32u);
  a.Add({32});
  EXPECT_EQ(a.buffer.size(), 64u);
  EXPECT_EQ(L::CachedBufferCount(32), 1);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(a[i].value, i);

  // A 48-array made by trimming; the 64-array goes to the pool.
  Fill(a, 15);
  EXPECT_EQ(a.size, 48);
  a.Trim();
  EXPECT_EQ(a.buffer.size(), 48u);
  EXPECT_EQ(L::CachedBufferCount(64), 1);

  // The first Add of a new list takes the shortest pooled array of at least 32.
  L b;
  b.Add({1});
  EXPECT_EQ(b.buffer.size(), 32u);
  EXPECT_EQ(L::CachedBufferCount(32), 0);
  const Item<1>* reused = a.buffer.data();
  a.Release();
  EXPECT_EQ(a.size, 0);
  EXPECT_TRUE(a.buffer.empty());
  EXPECT_EQ(L::CachedBufferCount(48), 1);
  // Growing past 32 needs 33 at least: the pooled 48 is shorter than the desired 64 yet serves.
  Fill(b, 31);
  b.Add({99});
  EXPECT_EQ(b.buffer.data(), reused);
  EXPECT_EQ(b.buffer.size(), 48u);
  EXPECT_EQ(b[32].value, 99);
  EXPECT_EQ(b[0].value, 1);
  // A pooled array comes back cleared.
  EXPECT_EQ(b[40], Item<1>{});

  L c;
  c.Add({5});
  EXPECT_EQ(c.buffer.size(), 32u);  // the array b left behind
  L d;
  d.Add({6});
  EXPECT_EQ(d.buffer.size(), 64u);  // the shortest left holding an array of 32 or more
}

TEST(BetterList, ReserveSizes) {
  using L = BetterList<Item<2>>;
  struct Row {
    int reserve;
    std::size_t length;
  };
  for (Row r : {Row{100, 192}, Row{1, 32}, Row{32, 32}, Row{33, 64}, Row{64, 128}}) {
    L list;
    list.Reserve(r.reserve);
    EXPECT_EQ(list.buffer.size(), r.length) << r.reserve;
    EXPECT_EQ(list.size, 0);
  }
}

TEST(BetterList, ReleasedArrayServesTheNextList) {
  using L = BetterList<Item<3>>;
  L first;
  first.Add({1});
  const Item<3>* array = first.buffer.data();
  first.Release();
  L second;
  second.Add({2});
  EXPECT_EQ(second.buffer.data(), array);
  EXPECT_EQ(L::CachedBufferCount(32), 0);
}

TEST(BetterList, ToArrayIsTheTrimmedBuffer) {
  using L = BetterList<Item<4>>;
  L list;
  Fill(list, 5);
  std::vector<Item<4>>& array = list.ToArray();
  EXPECT_EQ(&array, &list.buffer);
  ASSERT_EQ(array.size(), 5u);
  EXPECT_EQ(array[4].value, 4);
  EXPECT_EQ(L::CachedBufferCount(32), 1);
  EXPECT_EQ(L::CachedBufferCount(5), 0);  // the 5-array is in use

  L empty;
  empty.Add({1});
  empty.Pop();
  EXPECT_TRUE(empty.ToArray().empty());
  EXPECT_EQ(L::CachedBufferCount(32), 1);  // taken by Add, given back by the trim
}

TEST(BetterList, InsertAndRemove) {
  struct Row {
    int index;
    std::vector<std::string> expected;
  };
  for (const Row& r : {Row{-1, {"a", "b", "c", "x"}}, Row{3, {"a", "b", "c", "x"}}, Row{7, {"a", "b", "c", "x"}},
                       Row{0, {"x", "a", "b", "c"}}, Row{2, {"a", "b", "x", "c"}}}) {
    BetterList<std::string> list;
    for (const char* s : {"a", "b", "c"}) list.Add(s);
    list.Insert(r.index, "x");
    EXPECT_EQ(Items(list), r.expected) << r.index;
  }

  BetterList<std::string> list;
  for (const char* s : {"a", "b", "c", "b"}) list.Add(s);
  EXPECT_TRUE(list.Contains("c"));
  EXPECT_EQ(list.IndexOf("b"), 1);
  EXPECT_TRUE(list.Remove("b"));
  EXPECT_FALSE(list.Remove("z"));
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "c", "b"}));
  list.RemoveAt(3);
  list.RemoveAt(-1);
  EXPECT_EQ(list.size, 3);
  EXPECT_EQ(list.Pop(), "b");
  EXPECT_EQ(list.buffer[2], "");  // the popped slot is cleared
  list.Clear();
  EXPECT_EQ(list.size, 0);
  EXPECT_EQ(list.buffer[0], "a");  // Clear keeps what the array holds
  EXPECT_EQ(list.Pop(), "");
  BetterList<std::string> none;
  EXPECT_FALSE(none.Contains(""));
  EXPECT_EQ(none.IndexOf(""), -1);
}

TEST(BetterList, RemovedAndPooledSlotsLetGoOfItems) {
  auto held = std::make_shared<int>(1);
  BetterList<std::shared_ptr<int>> list;
  list.Add(held);
  list.Add(held);
  list.RemoveAt(0);
  EXPECT_EQ(held.use_count(), 2);
  list.Clear();
  EXPECT_EQ(held.use_count(), 2);  // cleared lists keep their array's contents
  list.Release();
  EXPECT_EQ(held.use_count(), 1);  // the pool keeps nothing alive
}

TEST(BetterList, InsertRange) {
  const std::vector<int> source = {10, 11, 12, 13};
  struct Row {
    int index;
    int start;
    int count;
    std::vector<int> expected;
    bool error;
  };
  const Row rows[] = {
      {2, 0, 2, {1, 2, 10, 11, 3}, false},
      {0, 1, 9, {11, 12, 13, 1, 2, 3}, false},  // count beyond the collection
      {3, 0, 4, {1, 2, 3, 10, 11, 12, 13}, false},
      {1, 3, 4, {1, 13, 2, 3}, false},  // stops at the collection's end
      {1, 0, 0, {1, 2, 3}, false},
      {4, 0, 1, {1, 2, 3}, true},
      {-1, 0, 1, {1, 2, 3}, true},
      {0, 4, 1, {1, 2, 3}, true},  // start beyond the list's size
  };
  for (const Row& r : rows) {
    BetterList<int> list;
    for (int v : {1, 2, 3}) list.Add(v);
    int errors = 0;
    auto token = engine::Log::OnMessage().Add([&](const std::string&, const std::string&, engine::LogType type) {
      errors += type == engine::LogType::Error;
    });
    list.InsertRange(r.index, r.start, source, r.count);
    engine::Log::OnMessage().Remove(token);
    EXPECT_EQ(Items(list), r.expected) << r.index << " " << r.start;
    EXPECT_EQ(errors, r.error ? 1 : 0);
  }
  BetterList<int> grown;
  std::vector<int> many(40);
  for (int i = 0; i < 40; ++i) many[i] = i;
  grown.AddRange(many, 40);
  grown.InsertRange(0, std::vector<int>{-1}, 1);
  EXPECT_EQ(grown.size, 41);
  EXPECT_EQ(grown[0], -1);
  EXPECT_EQ(grown[40], 39);
}

TEST(BetterList, SortIsStable) {
  using I = Item<5>;
  auto byValue = [](const I& l, const I& r) { return l.value - r.value; };
  std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, {1, 2, 3, 4}, {5, 4, 3, 2, 1, 0}, {3, 1, 3, 1, 2, 2, 0, 3}};
  std::vector<int> big;
  unsigned x = 12345;
  for (int i = 0; i < 120; ++i) big.push_back(static_cast<int>((x = x * 1103515245u + 12345u) >> 16) % 10);
  inputs.push_back(big);
  for (const auto& values : inputs) {
    BetterList<I> list;
    std::vector<I> expected;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
      list.Add({values[i], i});
      expected.push_back({values[i], i});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const I& l, const I& r) { return l.value < r.value; });
    list.Sort(byValue);
    EXPECT_EQ(Items(list), expected) << values.size();
  }
}

TEST(BetterList, WalkReadsTheSizeAtEachStep) {
  BetterList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  std::vector<int> seen;
  for (int v : list) {
    seen.push_back(v);
    if (v == 1) list.Add(4);
    if (v == 3) list.RemoveAt(0);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));  // 4 moved into the slot already walked
  const BetterList<int> empty;
  EXPECT_TRUE(empty.begin() == empty.end());
}

namespace {
class BetterListSweep : public nztest::EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }
};
}  // namespace

TEST_F(BetterListSweep, DropsUnusedOddLengthsOnly) {
  using L = BetterList<Item<6>>;
  // Entries 32, 48 and 64, each holding one array.
  L maker;
  Fill(maker, 48);
  maker.Trim();
  maker.Release();
  ASSERT_EQ(L::CachedBufferCount(32), 1);
  ASSERT_EQ(L::CachedBufferCount(48), 1);
  ASSERT_EQ(L::CachedBufferCount(64), 1);

  // One lookup per frame for three frames lets the sweep visit every entry once; the lookup
  // itself only touches the 32 entry.
  auto sweepAll = [&] {
    for (int i = 0; i < 3; ++i) {
      Step();
      L probe;
      probe.Add({1});
      probe.Release();
    }
  };
  Step(L::collectCondition - 10);
  sweepAll();
  EXPECT_EQ(L::CachedBufferCount(48), 1);  // not yet unused long enough
  Step(10);
  sweepAll();
  EXPECT_EQ(L::CachedBufferCount(48), 0);
  EXPECT_EQ(L::CachedBufferCount(32), 1);
  EXPECT_EQ(L::CachedBufferCount(64), 1);
}
