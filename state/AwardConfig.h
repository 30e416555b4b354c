#pragma once
// One award row, for now its draw weight; the award's contents join with the item tables.
#include "engine/core/JsonAsset.h"

class AwardConfig : public engine::JsonAsset {
 public:
  int Weight = 0;

  template <class V>
  void Visit(V& v) {
    v("Weight", Weight);
  }
};
