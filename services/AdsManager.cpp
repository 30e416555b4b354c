/*
 * Carries one rewarded-video request at a time from the asking screen to its callbacks.
 * ShowRewardedVideo stores the placement and callbacks in shared state, then pays by ticket, hands
 * over to the plugin or refuses. The plugin's replies arrive later at the static handlers, which
 * Init must have registered, and these read the same state to report the event and call back. A
 * new request overwrites the state of the one before.
 */
#include "services/AdsManager.h"

#include <array>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "native/BZNative.h"
#include "services/AFEventSetting.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/QuillfenHelper.h"
#include "services/ServiceHost.h"

namespace {
struct Statics {
  bool inited = false;
  bool IsPlayingRewardedVideo = false;
  AdsManager::ERewardVideoType RewardVideoType = AdsManager::ERewardVideoType::None;
  std::string RewardedVideoAdNetwork;
  AdsManager::StartHandle RewardedVideoStartHandle;
  AdsManager::CloseHandle RewardedVideoCloseHandle;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

// Indexed by the enum's number, so the order must match ERewardVideoType and a new placement needs
// its name at the same position.
constexpr std::array<const char*, 32> kNames = {
    "None", "UISellAdd", "UIPropsPower", "UIPropsBlackHole", "UIPropsBag", "LevelRefresh", "UpgradeWindPower",
    "UpgradeWindRotate", "UpgradeSuckPower", "UpgradeParts", "VacuumMax", "UpgradeBag", "UpgradePlayerSpeed",
    "UpgradeDroneSize", "UpgradeDroneSpeed", "ScenePropsPower", "ScenePropsWin", "ScenePropsBag", "SceneDrone",
    "DiamondDouble_LevelStar", "DiamondDouble_Safe", "ShopFreeDiamond", "DailyReward", "UIPropsPowerMix",
    "ScenePropsPowerMix", "ScenePropsBlackHole", "ScenePropsSale", "BonusRoom", "DiamondDouble_TrashStack",
    "PetUnlock", "RoleUnlock", "VehicleUnlock"};

using Action = AdsManager::EActionType;
using Reason = QuillfenHelper::AdsFailReason;

void Tip(const std::string& key) {
  ServiceHost::Current().CreatFloatingTipsOf(key);
}

void TrackVideo(Action action, AdsManager::ERewardVideoType placement, Reason reason) {
  QuillfenHelper::TrackADS(AdsManager::AdsTypeName(AdsManager::EAdsType::rewardedVideo), static_cast<int>(action),
                           static_cast<int>(placement), reason);
}

void DebugRed(const std::string& text) { engine::Log::Info("<color=red>" + text + "</color>"); }

// A refused request is over: a reply that arrives later (an older video's) must not pay it.
void DropHandles() {
  S().RewardedVideoStartHandle = nullptr;
  S().RewardedVideoCloseHandle = nullptr;
}
}  // namespace

void AdsManager::Init() {
  // A second registration would make each video event run its handler twice.
  if (S().inited) return;
  S().inited = true;
  auto& native = BRISEL::BZNative::Instance();
  native.OnRewardedVideoStart.Add(&AdsManager::OnRewardedVideoStart);
  native.OnRewardedVideoClose.Add(&AdsManager::OnRewardedVideoClose);
  native.OnRewardedVideoLoaded.Add(&AdsManager::OnRewardedVideoLoaded);
  native.OnRewardedVideoLoadFail.Add(&AdsManager::OnRewardedVideoLoadFail);
  native.OnAdsClick.Add(&AdsManager::OnAdsClick);
}

bool AdsManager::IsInited() { return S().inited; }
bool AdsManager::IsPlayingRewardedVideo() { return S().IsPlayingRewardedVideo; }
AdsManager::ERewardVideoType AdsManager::RewardVideoType() { return S().RewardVideoType; }
const std::string& AdsManager::RewardedVideoAdNetwork() { return S().RewardedVideoAdNetwork; }

std::string AdsManager::PlacementName(ERewardVideoType type) {
  const int i = static_cast<int>(type);
  // A number outside the table is returned as digits, so the lookup stays within bounds.
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : std::to_string(i);
}

std::string AdsManager::AdsTypeName(EAdsType type) {
  switch (type) {
    case EAdsType::interstitial: return "interstitial";
    case EAdsType::rewardedVideo: return "rewardedVideo";
    case EAdsType::banner: return "banner";
    case EAdsType::native: return "native";
    case EAdsType::showCross: return "showCross";
  }
  return std::to_string(static_cast<int>(type));
}

bool AdsManager::ShowRewardedVideo(ERewardVideoType from, StartHandle start, CloseHandle close) {
  Statics& s = S();
  // Stored before any branch, because the plugin's handlers receive no placement number or
  // callbacks and read them from here.
  s.RewardVideoType = from;
  s.RewardedVideoStartHandle = std::move(start);
  s.RewardedVideoCloseHandle = std::move(close);
  QuillfenHelper::SetAdsGameState();

  ServiceHost& host = ServiceHost::Current();
  // Tested ahead of the network and the plugin, so a ticket also pays offline or when no video is
  // loaded.
  if (host.GetVideoTicket() >= 1) {
    host.CreatVideoTicketAnimation();
    // Spent before the callback runs, so the callback already sees the reduced count.
    host.SpendVideoTicket();
    // A ticket is no video: nothing starts, so the start callback is dropped with the request.
    s.RewardedVideoStartHandle = nullptr;
    // The callback is moved to a local and the member cleared before the call. A callback that
    // asks for another video can then store its own handlers without having them wiped afterwards.
    // The explicit null is needed because a moved-from std::function is left in an unspecified
    // state.
    if (CloseHandle callback = std::move(s.RewardedVideoCloseHandle)) {
      s.RewardedVideoCloseHandle = nullptr;
      callback(true, true);
    }
    // The last number is read after spending: a player who held 3 tickets is reported with 2,
    // unless the callback changed the count.
    QuillfenHelper::Track("useTicket", {1, static_cast<int>(from), host.GetVideoTicket()});
    return true;
  }

  ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance();
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    // A refusal reports through the false return, the tip and the tracking; the caller's close
    // callback is dropped without being run.
    DropHandles();
    Tip("1030");
    TrackVideo(Action::Fail, from, Reason::NetworkNotReachable);
    if (arvo) arvo->TrackRewardedVideoShowFail(from, ArvoAnalyticsHelper::AdErrorType::Offline);
    return false;
  }

  auto& native = BRISEL::BZNative::Instance();
  if (native.IsRewardedVideoReady("")) {
    // The callbacks stay stored here, since the start and close replies will collect them.
    // Returning true means the request was handed over, not that a reward was earned.
    native.ShowRewardedVideo(PlacementName(from), true);
    // The network comes from the latest loaded reply and is empty if there has been none.
    if (arvo) arvo->TrackRewardedVideoShow(from, s.RewardedVideoAdNetwork);
    return true;
  }

  // Reached when the network is there but no video is loaded; it ends like the offline case, with
  // a different tip and reason.
  DropHandles();
  Tip("1032");
  TrackVideo(Action::Fail, from, Reason::NotReady);
  if (arvo) arvo->TrackRewardedVideoShowFail(from, ArvoAnalyticsHelper::AdErrorType::NoFill);
  return false;
}

void AdsManager::OnRewardedVideoStart(const std::string&, int, const std::string& adNetwork) {
  Statics& s = S();
  // Set before the start callback runs, so code called from there already sees a video playing.
  s.IsPlayingRewardedVideo = true;
  DebugRed("开始播放激励视频");
  TrackVideo(Action::Play, s.RewardVideoType, Reason::None);
  if (ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance())
    arvo->TrackRewardedVideoStart(s.RewardVideoType, adNetwork);
  // Counted at the start, so a video that is closed early still adds to the watch milestones.
  AFEventSetting::TrackWatchVideoTimes();
  // Taken out of the shared state before the call, so a repeated start reply does not run it
  // twice.
  if (StartHandle callback = std::move(s.RewardedVideoStartHandle)) {
    s.RewardedVideoStartHandle = nullptr;
    callback();
  }
}

void AdsManager::OnRewardedVideoClose(const std::string& rvLockKey, int, const std::string& adNetwork) {
  Statics& s = S();
  // Cleared before the close callback, which may query the playing state or ask for the next
  // video.
  s.IsPlayingRewardedVideo = false;
  // Only the plugin's reward reply for this key counts; the close reply's own flag is not trusted.
  const bool success = BRISEL::BZNative::Instance().IsRewardItemUnlocked(rvLockKey);
  ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance();
  // Reporting comes before the callback because a new request made there would overwrite
  // RewardVideoType and book this video under the wrong placement.
  if (success) {
    TrackVideo(Action::Finish, s.RewardVideoType, Reason::None);
    if (arvo) arvo->TrackRewardedVideoRewardUser(s.RewardVideoType);
  } else {
    TrackVideo(Action::Fail, s.RewardVideoType, Reason::UserCancel);
  }
  if (arvo) arvo->TrackRewardedVidoeStop(s.RewardVideoType, adNetwork);
  // Runs for an unrewarded close as well, with success false, so the asker learns that the request
  // has ended. The second argument is false because no ticket was used.
  if (CloseHandle callback = std::move(s.RewardedVideoCloseHandle)) {
    s.RewardedVideoCloseHandle = nullptr;
    callback(success, false);
  }
  DebugRed("激励视频播放完毕");
}

void AdsManager::OnRewardedVideoLoaded(const std::string& adNetwork) {
  // Kept for the next ShowRewardedVideo, which reports it before the plugin's start reply has
  // named a network.
  S().RewardedVideoAdNetwork = adNetwork;
  if (ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance()) arvo->TrackRewardedVideoLoaded(adNetwork);
}

void AdsManager::OnRewardedVideoLoadFail(const std::string& errorCode) {
  if (ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance()) arvo->TrackRewardedVideoLoadFail(errorCode);
}

void AdsManager::OnAdsClick(int action, const std::string& adNetwork) {
  // Clicks of other ad kinds belong to ads the game never shows.
  if (action != 3) return;
  Statics& s = S();
  DebugRed("点击激励视频广告");
  // The click reply brings no placement, so it is booked under the last one requested.
  TrackVideo(Action::Click, s.RewardVideoType, Reason::None);
  if (ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance()) arvo->TrackRewardedVideoClick(s.RewardVideoType, adNetwork);
}
