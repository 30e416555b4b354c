#pragma once
// Reading a level table by a saved level. Saved levels can lie outside a table (the design data
// shrank, or a save was edited): a level past the end reads the last row, a negative one the first,
// and an empty table has no row at all.
#include <cstddef>
#include <vector>

class TableRow {
 public:
  template <class Row>
  static const Row* At(const std::vector<Row>& table, int level) {
    if (table.empty()) return nullptr;
    if (level < 0) return &table.front();
    if (static_cast<std::size_t>(level) >= table.size()) return &table.back();
    return &table[static_cast<std::size_t>(level)];
  }

  // The row's member through `get`, or `none` for an empty table.
  template <class Row, class Get, class V>
  static V Value(const std::vector<Row>& table, int level, Get get, V none) {
    const Row* row = At(table, level);
    return row ? static_cast<V>(get(*row)) : none;
  }

  // Same for a list of items (tiers, models): the item at the index, clamped; none when empty.
  template <class Entry>
  static auto Item(const std::vector<Entry>& list, int index) -> decltype(list.front().get()) {
    const auto* entry = At(list, index);
    return entry ? entry->get() : nullptr;
  }
};
