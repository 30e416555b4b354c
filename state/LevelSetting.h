#pragma once
// The level table (resource "Level Setting"): the list position is the level index used
// everywhere. Loaded through Init, which start-up calls to read it afresh.
#include <vector>

#include "engine/core/JsonAsset.h"
#include "state/LevelConfig.h"

class LevelSetting : public engine::JsonAsset {
 public:
  std::vector<engine::AssetRef<LevelConfig>> Levels;

  template <class V>
  void Visit(V& v) {
    v("Levels", Levels);
  }

  static constexpr const char* kResourceName = "Level Setting";

  // Loads "Level Setting" again and makes it the Instance.
  static void Init();
  static LevelSetting* Instance();
  static int LevelCount();
  // Levels[index]; an index out of range gives the first level (none for an empty table).
  static LevelConfig* GetLevelByIndex(int index);
  void ReSortIndex() {}
  void LoadConfig() {}
};
