#pragma once
// A level bar: its fill, and the tick marks along it (one per level step, copied from a model tick
// as needed).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class LevelTicks {
 public:
  // Hides every tick, then shows `maxLv` of them evenly along `barLength`, reusing `lines` and
  // copying `source` under `parent` for the missing ones.
  static void Place(std::vector<engine::Ref<engine::RectTransform>>& lines, engine::RectTransform* source,
                    engine::Transform* parent, int maxLv, float barLength);
  // The bar's fill at `nowLv` of `maxLv`; a table of one level has no steps, so its bar shows full.
  static float Fill(int nowLv, int maxLv) {
    return maxLv > 0 ? static_cast<float>(nowLv) / static_cast<float>(maxLv) : 1.0f;
  }
};
