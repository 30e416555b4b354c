#pragma once
// Rewarded videos, the only ads the game shows. A request names its placement and passes a close
// callback of (success, paid by ticket). A held video ticket pays at once; otherwise the plugin
// plays the video and its close reply calls back. A request that cannot be shown never calls
// back. Each step is reported to the tracking client and the publisher's analytics.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

class AdsManager {
 public:
  // The placement; its name is the lock key sent to the plugin, its number the origin in ad events.
  enum class ERewardVideoType : int {
    None = 0, UISellAdd = 1, UIPropsPower = 2, UIPropsBlackHole = 3, UIPropsBag = 4, LevelRefresh = 5,
    UpgradeWindPower = 6, UpgradeWindRotate = 7, UpgradeSuckPower = 8, UpgradeParts = 9, VacuumMax = 10,
    UpgradeBag = 11, UpgradePlayerSpeed = 12, UpgradeDroneSize = 13, UpgradeDroneSpeed = 14,
    ScenePropsPower = 15, ScenePropsWin = 16, ScenePropsBag = 17, SceneDrone = 18,
    DiamondDouble_LevelStar = 19, DiamondDouble_Safe = 20, ShopFreeDiamond = 21, DailyReward = 22,
    UIPropsPowerMix = 23, ScenePropsPowerMix = 24, ScenePropsBlackHole = 25, ScenePropsSale = 26,
    BonusRoom = 27, DiamondDouble_TrashStack = 28, PetUnlock = 29, RoleUnlock = 30, VehicleUnlock = 31,
  };
  // Ad kinds; the name is the event name of ad events. The game sends only rewardedVideo.
  enum class EAdsType : int { interstitial = 0, rewardedVideo = 1, banner = 2, native = 3, showCross = 4 };
  // First parameter of ad events.
  enum class EActionType : int { Play = 1, Finish = 2, Fail = 3, Click = 4 };
  // Cross-promotion views; the game shows none.
  enum class ECrossType : int { None = 0 };

  using StartHandle = std::function<void()>;
  using CloseHandle = std::function<void(bool success, bool byTicket)>;

  // Once, at start-up: listens to the bridge's video events.
  static void Init();
  static bool IsInited();

  // True when a ticket paid or the video went to the plugin; false (with a tip) otherwise. The
  // close callback runs once per accepted request; the start callback only when a video starts.
  static bool ShowRewardedVideo(ERewardVideoType from, StartHandle start = nullptr, CloseHandle close = nullptr);
  static std::string PlacementName(ERewardVideoType type);

  // The close callback of an offer. A watched video (or a ticket) pays `grant(byTicket)` into the
  // game state, whatever became of the widget that asked meanwhile; `show(widget, byTicket)` then
  // refreshes that widget, only if it is still there (and only if a grant returning bool paid).
  // Closing a window during the video never costs the player the reward.
  template <class Grant, class W, class Show>
  static CloseHandle Reward(Grant grant, engine::Ref<W> asker, Show show) {
    return [grant = std::move(grant), asker, show = std::move(show)](bool success, bool byTicket) {
      if (!success) return;
      if constexpr (std::is_same_v<decltype(grant(byTicket)), bool>) {
        if (!grant(byTicket)) return;
      } else {
        grant(byTicket);
      }
      if (W* w = asker.get()) show(*w, byTicket);
    };
  }
  template <class Grant>
  static CloseHandle Reward(Grant grant) {
    return [grant = std::move(grant)](bool success, bool byTicket) {
      if (success) grant(byTicket);
    };
  }

  static std::string AdsTypeName(EAdsType type);

  // True between the plugin's start and close of a video.
  static bool IsPlayingRewardedVideo();
  // Placement of the last request.
  static ERewardVideoType RewardVideoType();
  // Network that loaded the last video, from the loaded reply.
  static const std::string& RewardedVideoAdNetwork();

  static void OnRewardedVideoStart(const std::string& getFreeLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoClose(const std::string& rvLockKey, int rewarded, const std::string& adNetwork);
  static void OnRewardedVideoLoaded(const std::string& adNetwork);
  static void OnRewardedVideoLoadFail(const std::string& errorCode);
  static void OnAdsClick(int action, const std::string& adNetwork);
};
