#pragma once
// All level records, saved under "LevelData" as their list; the map by level index is the working
// form.
#include <string>
#include <vector>

#include "state/LevelData.h"
#include "state/OrderedMap.h"

class PlayerLevelData {
 public:
  std::vector<LevelData> List_Data;
  OrderedMap<int, LevelData> Dic_Data;

  template <class V>
  void Visit(V& v) {
    v("List_Data", List_Data);
  }

  // The list rebuilt from the map, then the JSON text.
  std::string Serialize();
  // Reads the text (false when it does not read) and rebuilds the map from the list.
  bool Deserialize(const std::string& text);
};
