#pragma once
// The tracking records a test has queued, read back by name and parameter.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "services/QuillfenHelper.h"

namespace nztest {

class TrackedRecords {
 public:
  // The queued records under a name, oldest first.
  static std::vector<QuillfenHelper::Record> Named(const std::string& name);
  static int Count(const std::string& name);
  // Each record's parameters under a name as whole numbers; `other` stands for any that is not one.
  static std::vector<std::vector<int>> Ints(const std::string& name, int other);
  // Parameter i of a record as T; T{} when it is missing or of another kind.
  template <class T>
  static T Param(const QuillfenHelper::Record& r, std::size_t i) {
    return i < r.param.size() && std::holds_alternative<T>(r.param[i]) ? std::get<T>(r.param[i]) : T{};
  }
};

}  // namespace nztest
