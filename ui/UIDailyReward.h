#pragma once
// The seven-day login calendar. Once a day the player claims the next step of the schedule for
// free, and may then claim the step after it at once by watching a rewarded video. Every claim
// advances the saved schedule, which ends after the seventh step.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
}
class DailyRewardItem;

class UIDailyReward : public UIWindowBase {
  NZ_COMPONENT(UIDailyReward, UIWindowBase)

 public:
  enum class EReward : int { VideoTicket = 0, Diamond = 1, Vehicle = 2, Skin = 3, Pet = 4 };
  struct DayReward {
    EReward kind;
    int amount;
    const char* key;
  };
  static constexpr int kSteps = 7;
  // The schedule's step; none outside it.
  static const DayReward* RewardOf(int step);
  // Pays a step; currencies fly from `from`.
  static void GrantStep(int step, std::optional<engine::Vector3> from);

  // The latest calendar; none once it is gone.
  static UIDailyReward* Instance();

  // One cell per day, in day order.
  std::vector<engine::Ref<DailyRewardItem>> Items;
  engine::Ref<engine::Button> Btn_NoThanks;
  // Claims made in this window.
  int getCount = 0;
  // The step offered next.
  int nowRewardIndex = 0;
  int RewardIndex() const { return nowRewardIndex; }

  // Not for a new player (level index <= 2 and fewer than 2 login days), not once today's free
  // claim is taken, and not after the seventh step.
  static bool CheckOpen();
  // A video for `step` succeeded: the window claims it, or, when it is gone, the step is paid
  // here unless the saved schedule has moved on.
  static void VideoClaimed(UIDailyReward* window, int step);

  // Keeps the template's canvas sorting and alpha: only sets the instance.
  void Awake() override;
  void Start() override;
  void GetAward();
  void ButtonEvent_NoThanks();
  void Close() override;

 private:
  engine::Routine ShowItems();
};
