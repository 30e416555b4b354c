#pragma once
// One level of the level table, for now its index; the rest of a level's design data joins with
// the item tables.
#include "engine/core/JsonAsset.h"

class LevelConfig : public engine::JsonAsset {
 public:
  int Index = 0;

  template <class V>
  void Visit(V& v) {
    v("Index", Index);
  }
};
