#pragma once
// The key-to-item dictionaries of the item tables. An item's key is its asset name. Two items
// of one name are a fault of the design data: the first stays, the later one is logged and left
// out, so one bad entry does not take the whole table down.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

class ItemDictionary {
 public:
  template <class T>
  static void Build(const std::vector<engine::AssetRef<T>>& items, std::map<std::string, engine::Ref<T>>& dic,
                    const char* table) {
    dic.clear();
    for (const auto& ref : items) {
      T* item = ref.get();
      if (!item) {
        engine::Log::Error(std::string(table) + ": no item at '" + ref.path + "'");
        continue;
      }
      if (!dic.emplace(item->name(), item).second)
        engine::Log::Error(std::string(table) + ": a second item named '" + item->name() + "' is left out");
    }
  }

  template <class T>
  static T* Find(const std::map<std::string, engine::Ref<T>>& dic, const std::string& key) {
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : it->second.get();
  }
};
