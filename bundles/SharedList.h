#pragma once
// A stored list of records that callers share by pointer, so that a record handed to a download or
// a callback stays valid when the list is reset. Written as a JSON array of the records (an absent
// entry as null) and read back the same way.
#include <memory>
#include <vector>

#include "engine/core/JsonRecord.h"

namespace AssetBundles {

template <class T>
class SharedList : public std::vector<std::shared_ptr<T>> {
 public:
  nlohmann::ordered_json ToJsonValue() const {
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : *this) array.push_back(item ? engine::JsonRecord::ToJson(*item) : nlohmann::ordered_json());
    return array;
  }
  bool FromJsonValue(const nlohmann::ordered_json& json) {
    if (json.is_null()) {
      this->clear();
      return true;
    }
    if (!json.is_array()) return false;
    std::vector<std::shared_ptr<T>> items;
    for (const auto& element : json) {
      if (element.is_null()) {
        items.push_back(nullptr);
        continue;
      }
      auto item = std::make_shared<T>();
      if (!engine::JsonRecord::FromJson(element, *item)) return false;
      items.push_back(std::move(item));
    }
    this->assign(items.begin(), items.end());
    return true;
  }
};

}  // namespace AssetBundles
