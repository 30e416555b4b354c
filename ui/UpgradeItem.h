#pragma once
// One row of the upgrade station for one stat (the vacuum model's four, the bag, the player's speed,
// the drone's speed and size): the current value, the price and gain of the next level, a level bar
// with a tick per level, and the purchase with coins or through a rewarded video. The row is a view
// of the player record; nothing of it is saved.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AdsManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UpgradeItem : public engine::Behaviour {
  NZ_COMPONENT(UpgradeItem, engine::Behaviour)

 public:
  enum class EUpgrade : int {
    None = 0, WindPower = 1, WindRotate = 2, SuckPower = 3, Parts = 4, Bag = 5, PlayerSpeed = 6,
    DroneSpeed = 7, DroneSize = 8,
  };
  // The length of the level bar, in interface units.
  static constexpr float kBarLength = 553.0f;

  EUpgrade ItemType = EUpgrade::None;
  engine::Ref<engine::Text> Label_Info;
  engine::Ref<engine::Text> Label_Money;
  engine::Ref<engine::Text> Label_BtnCoinInfo;
  engine::Ref<engine::Text> Label_BtnVideoInfo;
  engine::Ref<engine::Button> Btn_Video;
  engine::Ref<engine::Button> Btn_Coin;
  engine::Ref<engine::Button> Btn_Max;
  engine::Ref<engine::Image> ProgressFill;
  engine::Ref<engine::RectTransform> Obj_Line;
  int nextMoney = 0;
  int nowLv = 0;
  int maxLv = 0;
  float nowValue = 0.0f;
  float nextAdd = 0.0f;
  std::vector<engine::Ref<engine::RectTransform>> List_Line;
  AdsManager::ERewardVideoType QFRVType = AdsManager::ERewardVideoType::None;

  void Init();
  void UpdateData();
  void UpdateButton();
  // Raises the level; the payment code goes to tracking: 1 coins, 2 a video watched, 3 a ticket.
  void DoUpgrade(int QFUpgradeType);
  // Raises the saved level of a stat and applies it, with or without the row; false at the last
  // level. The open upgrade window, if any, refreshes its buttons.
  static bool Upgrade(EUpgrade kind, int QFUpgradeType);
  void ButtonEvent_Coin();
  void ButtonEvent_Video();

  // The member's name ("WindPower").
  static std::string KindName(EUpgrade kind);
  // A shown value as a whole number: nearest, halves to even, clamped into 32 bits.
  static int RoundShown(float value);
  // Upgrades bought in this run, the next vacuum model included.
  static int UpgradesBought();
  static void CountUpgradeBought();

  void Start() override;
};
