#pragma once
// The tick marks along a level bar: one per level step, copied from a model tick as needed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class LevelTicks {
 public:
  // Hides every tick, then shows `maxLv` of them evenly along `barLength`, reusing `lines` and
  // copying `source` under `parent` for the missing ones.
  static void Place(std::vector<engine::Ref<engine::RectTransform>>& lines, engine::RectTransform* source,
                    engine::Transform* parent, int maxLv, float barLength);
};
