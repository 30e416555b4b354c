#pragma once
// The daily login calendar, for now its opening rule and an empty window that closes; the
// calendar joins with the daily reward.
#include "ui/UIWindowBase.h"

class UIDailyReward : public UIWindowBase {
  NZ_COMPONENT(UIDailyReward, UIWindowBase)

 public:
  // Not for a new player (level index <= 2 and fewer than 2 login days), not once today's free
  // claim is taken, and not after the seventh step.
  static bool CheckOpen();
  void Close() override;
};
