#pragma once
// The diamond-multiplier reel, shown after a diamond award that its opener has already paid. A
// reel of multipliers scrolls while a five-second bar runs down; a rewarded video stops it,
// settles the number nearest the centre line onto it and pays that many times the award on top.
// When the bar runs out or the player declines, nothing more is paid.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "services/AdsManager.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class UIDiamondDouble : public UIWindowBase {
  NZ_COMPONENT(UIDiamondDouble, UIWindowBase)

 public:
  enum class ESource : int { LevelStar = 0, Safe = 1, TrashStack = 2 };

  // The reel spans from kReelBottom up to kReelTop; a cell leaving the bottom comes back on top.
  static constexpr float kReelBottom = -130.0f;
  static constexpr float kReelTop = 260.0f;

  engine::Ref<engine::Slider> TimeSlider;
  engine::Ref<engine::Text> Label_DoubelNum;
  engine::Ref<engine::Text> LabelNowNum;
  engine::Ref<engine::Button> Btn_Video;
  engine::Ref<engine::Button> Btn_Close;
  // The number cells, each with a child text holding a whole number.
  std::vector<engine::Ref<engine::RectTransform>> BonusNum;
  float TurnSpeed = 50.0f;
  float TotalTime = 5.0f;
  float EndSpeed = 3.0f;
  ESource nowSource = ESource::LevelStar;
  int multiple = 2;
  int numIndex = 0;
  bool b_IsTurn = true;
  float nowTime = 0.0f;
  engine::Vector2 tempPos{0.0f, 0.0f};
  int startDiamond = 0;
  int QFItemPopTye = 0;
  int QFDiamondType = 0;
  AdsManager::ERewardVideoType QFVideoType = AdsManager::ERewardVideoType::None;

  // Called by the opener in its open callback, after it paid `diamond` itself.
  void Open(int diamond, ESource source);
  void Start() override;
  void Update() override;
  // After a successful video: stops the reel, hides the buttons and the bar, and settles.
  void GetAward(bool ticket);
  void ButtonEvent_Video();
  void ButtonEvent_Close();
  // Pays a won award that the settle has not paid yet, then closes.
  void Close() override;

  // The extra diamonds of a multiplier: never negative, held to the int range.
  static int AwardOf(int multiple, int diamond);
  // The multiplier a cell shows; 0 when it holds no whole number or a negative one.
  int CellMultiple(int index) const;
  bool IsAwardPending() const { return awardPending_; }

 private:
  engine::Routine Settle(bool ticket);
  void PayAward(bool ticket);

  bool awardPending_ = false;
  bool awardTicket_ = false;
  float successTime_ = 0.0f;
};
