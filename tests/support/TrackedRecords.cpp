/*
 * Filters QuillfenHelper's pending records by exact name, keeping their order; Ints builds on
 * Named and turns each match into one row.
 */
#include "support/TrackedRecords.h"

namespace nztest {

std::vector<QuillfenHelper::Record> TrackedRecords::Named(const std::string& name) {
  std::vector<QuillfenHelper::Record> out;
  for (const auto& r : QuillfenHelper::PendingRecords())
    if (r.name == name) out.push_back(r);
  return out;
}

int TrackedRecords::Count(const std::string& name) {
  int n = 0;
  for (const auto& r : QuillfenHelper::PendingRecords()) n += r.name == name;
  return n;
}

std::vector<std::vector<int>> TrackedRecords::Ints(const std::string& name, int other) {
  std::vector<std::vector<int>> out;
  for (const auto& r : Named(name)) {
    std::vector<int> values;
    // Keeps positions aligned: parameters 7, a non-int and 3 with other -1 give {7, -1, 3}.
    for (const auto& v : r.param) values.push_back(std::holds_alternative<int>(v) ? std::get<int>(v) : other);
    out.push_back(values);
  }
  return out;
}

}  // namespace nztest
