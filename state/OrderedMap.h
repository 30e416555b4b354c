#pragma once
// The working map of a saved record that keeps a list beside it. Entries stay in the order their
// keys first appeared; setting an existing key replaces its value in place. So a list read from a
// save and written back keeps its order, and a later duplicate of a key wins.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &values_[it->second];
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &values_[it->second];
  }
  bool Contains(const K& key) const { return index_.count(key) > 0; }

  V& Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) return values_[it->second] = std::move(value);
    index_.emplace(key, values_.size());
    values_.push_back(std::move(value));
    return values_.back();
  }

  // Rebuilt from a list: each element under keyOf(element), a later duplicate replacing an earlier one.
  template <class KeyOf>
  void Assign(const std::vector<V>& list, KeyOf keyOf) {
    Clear();
    for (const V& element : list) Set(keyOf(element), element);
  }

  const std::vector<V>& Values() const { return values_; }
  // Visits every value for change in place (its key must stay as it is).
  template <class F>
  void ForEach(F f) {
    for (V& value : values_) f(value);
  }
  std::size_t Count() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }
  void Clear() {
    values_.clear();
    index_.clear();
  }

 private:
  std::vector<V> values_;
  std::map<K, std::size_t> index_;
};
