#include "ui/UIDailyReward.h"

#include "state/GameData.h"

NZ_DEFINE_COMPONENT(UIDailyReward) {}

bool UIDailyReward::CheckOpen() {
  if ((GameData::GetLevelIndex() <= 2 && GameData::GetLoginDays() < 2) || GameData::GetLoginAwardGet()) return false;
  return GameData::GetLoginAwardIndex() < 7;
}

void UIDailyReward::Close() { UIWindowBase::Close(); }
