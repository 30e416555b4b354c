#pragma once
// A text pair of the application setting.
#include <string>

namespace BRISEL {

struct keyValuePair {
  std::string key;
  std::string value;
  template <class V>
  void Visit(V& v) {
    v("key", key);
    v("value", value);
  }
};

}  // namespace BRISEL
