#pragma once
// One level of the level table. Its position in the table is the level index used everywhere;
// Index is the number shown (Index + 1). The level's scene is named like the asset unless
// ForceSceneName says otherwise.
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "state/ELevelPopWin.h"
#include "state/ELevelSceneType.h"
#include "state/PropsConfig.h"

class LevelConfig : public engine::JsonAsset {
 public:
  // A booster offered once the cleaned share reaches ratio.
  struct LevelProps {
    float ratio = 0;
    engine::AssetRef<PropsConfig> props;
    template <class V>
    void Visit(V& v) {
      v("ratio", ratio);
      v("props", props);
    }
  };

  int Index = 0;
  int ChapterIndex = 0;
  ELevelSceneType SceneType = ELevelSceneType::City;
  // Coins of the second star.
  int Money = 100;
  // Diamonds of the third star.
  int Diamond = 10;
  int AddSkinProgress = 0;
  ELevelPopWin PopWinType = ELevelPopWin::None;
  // Coins per unit of trash weight sold in this level.
  int TrashSellPrice = 10;
  std::vector<LevelProps> Props;
  // Diamond price of a booster offer.
  int PropsDiamond = 10;
  std::string ForceSceneName;

  template <class V>
  void Visit(V& v) {
    v("Index", Index);
    v("ChapterIndex", ChapterIndex);
    v("SceneType", SceneType);
    v("Money", Money);
    v("Diamond", Diamond);
    v("AddSkinProgress", AddSkinProgress);
    v("PopWinType", PopWinType);
    v("TrashSellPrice", TrashSellPrice);
    v("Props", Props);
    v("PropsDiamond", PropsDiamond);
    v("ForceSceneName", ForceSceneName);
  }

  std::string SceneName() const { return ForceSceneName.empty() ? name() : ForceSceneName; }
  int QFIndex() const { return Index + 1001; }
};
