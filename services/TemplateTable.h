#pragma once
// The keyed rows behind the message and sound templates: keys are parts joined with ":", kept in the
// order they were added.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

template <class Row>
class TemplateTable {
 public:
  bool msIsInit = false;
  std::map<std::string, Row> msData;
  std::vector<std::string> order;

  void Add(const std::string& key, Row row) {
    msData[key] = std::move(row);
    order.push_back(key);
  }

  static std::string Join(const std::vector<std::string>& values) {
    std::string key;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) key += ':';
      key += values[i];
    }
    return key;
  }

  // The row of exactly these parts.
  std::optional<Row> Tem(const std::vector<std::string>& values) const {
    auto it = msData.find(Join(values));
    if (it == msData.end()) return std::nullopt;
    return it->second;
  }

  // Every row under these parts, in order; a whole part must match ("a:walk" lists no "a:walk1").
  std::vector<Row> Lis(const std::vector<std::string>& values) const {
    const std::string prefix = Join(values) + ":";
    std::vector<Row> rows;
    for (const std::string& key : order)
      if ((key + ":").rfind(prefix, 0) == 0) rows.push_back(msData.at(key));
    return rows;
  }
};
