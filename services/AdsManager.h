#pragma once
// Rewarded videos: a request names its placement and passes a close callback of (success, paid by
// ticket). A held video ticket pays at once; otherwise the plugin plays the video and its close
// reply calls back. A request that cannot be shown never calls back. Tracking of each step joins
// with the tracking client.
#include <functional>
#include <string>

class AdsManager {
 public:
  // The placement; its name is the lock key sent to the plugin.
  enum class ERewardVideoType : int {
    None = 0, UISellAdd = 1, UIPropsPower = 2, UIPropsBlackHole = 3, UIPropsBag = 4, LevelRefresh = 5,
    UpgradeWindPower = 6, UpgradeWindRotate = 7, UpgradeSuckPower = 8, UpgradeParts = 9, VacuumMax = 10,
    UpgradeBag = 11, UpgradePlayerSpeed = 12, UpgradeDroneSize = 13, UpgradeDroneSpeed = 14,
    ScenePropsPower = 15, ScenePropsWin = 16, ScenePropsBag = 17, SceneDrone = 18,
    DiamondDouble_LevelStar = 19, DiamondDouble_Safe = 20, ShopFreeDiamond = 21, DailyReward = 22,
    UIPropsPowerMix = 23, ScenePropsPowerMix = 24, ScenePropsBlackHole = 25, ScenePropsSale = 26,
    BonusRoom = 27, DiamondDouble_TrashStack = 28, PetUnlock = 29, RoleUnlock = 30, VehicleUnlock = 31,
  };
  // Cross-promotion views; the game shows none.
  enum class ECrossType : int { None = 0 };

  using StartHandle = std::function<void()>;
  using CloseHandle = std::function<void(bool success, bool byTicket)>;

  // Once, at start-up.
  static void Init();
  static bool IsInited();

  // True when a ticket paid or the video went to the plugin; false (with a tip) otherwise.
  static bool ShowRewardedVideo(ERewardVideoType from, StartHandle start = nullptr, CloseHandle close = nullptr);
  static std::string PlacementName(ERewardVideoType type);
  static bool IsPlayingRewardedVideo();

  static void OnRewardedVideoStart(const std::string& getFreeLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoClose(const std::string& rvLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoLoaded(const std::string& adNetwork);
  static void OnRewardedVideoLoadFail(const std::string& errorCode);
  static void OnAdsClick(int action, const std::string& adNetwork);
};
