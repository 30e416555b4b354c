#pragma once
// Rewarded videos, for now the start-up hook: Init subscribes the bridge's rewarded-video replies.
// The requests and the handlers' work join with the rewarded-video screens.
#include <string>

class AdsManager {
 public:
  // Once, at start-up.
  static void Init();
  static bool IsInited();

  static void OnRewardedVideoStart(const std::string& getFreeLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoClose(const std::string& rvLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoLoaded(const std::string& adNetwork);
  static void OnRewardedVideoLoadFail(const std::string& errorCode);
  static void OnAdsClick(int action, const std::string& adNetwork);
};
