#include "services/AdsManager.h"

#include <array>

#include "base/PerRun.h"
#include "engine/net/Network.h"
#include "native/BZNative.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LocalizationSetting.h"
#include "ui/UIManager.h"

namespace {
struct Statics {
  bool inited = false;
  bool playing = false;
  AdsManager::ERewardVideoType type = AdsManager::ERewardVideoType::None;
  std::string adNetwork;
  AdsManager::StartHandle start;
  AdsManager::CloseHandle close;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

constexpr std::array<const char*, 32> kNames = {
    "None", "UISellAdd", "UIPropsPower", "UIPropsBlackHole", "UIPropsBag", "LevelRefresh", "UpgradeWindPower",
    "UpgradeWindRotate", "UpgradeSuckPower", "UpgradeParts", "VacuumMax", "UpgradeBag", "UpgradePlayerSpeed",
    "UpgradeDroneSize", "UpgradeDroneSpeed", "ScenePropsPower", "ScenePropsWin", "ScenePropsBag", "SceneDrone",
    "DiamondDouble_LevelStar", "DiamondDouble_Safe", "ShopFreeDiamond", "DailyReward", "UIPropsPowerMix",
    "ScenePropsPowerMix", "ScenePropsBlackHole", "ScenePropsSale", "BonusRoom", "DiamondDouble_TrashStack",
    "PetUnlock", "RoleUnlock", "VehicleUnlock"};

void Tip(const std::string& key) {
  if (UIManager* m = UIManager::Instance()) m->CreatFloatingTips(LocalizationSetting::GetString(key));
}
}  // namespace

void AdsManager::Init() {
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
bool AdsManager::IsPlayingRewardedVideo() { return S().playing; }

std::string AdsManager::PlacementName(ERewardVideoType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : std::to_string(i);
}

bool AdsManager::ShowRewardedVideo(ERewardVideoType from, StartHandle start, CloseHandle close) {
  Statics& s = S();
  s.type = from;
  s.start = std::move(start);
  s.close = std::move(close);
  if (GameData::GetVideoTicket() >= 1) {
    if (UIManager* m = UIManager::Instance()) m->CreatVideoTicketAnimation();
    GameData::SetVideoTicket(-1);
    s.start = nullptr;
    if (s.close) {
      auto callback = std::move(s.close);
      s.close = nullptr;
      callback(true, true);
    }
    QuillfenHelper::Track("useTicket", {1, static_cast<int>(from), GameData::GetVideoTicket()});
    return true;
  }
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Tip("1030");
    return false;
  }
  auto& native = BRISEL::BZNative::Instance();
  if (native.IsRewardedVideoReady("")) {
    native.ShowRewardedVideo(PlacementName(from), true);
    return true;
  }
  Tip("1032");
  return false;
}

void AdsManager::OnRewardedVideoStart(const std::string&, int, const std::string&) {
  Statics& s = S();
  s.playing = true;
  if (s.start) {
    auto callback = std::move(s.start);
    s.start = nullptr;
    callback();
  }
}

void AdsManager::OnRewardedVideoClose(const std::string& rvLockKey, int, const std::string&) {
  Statics& s = S();
  s.playing = false;
  const bool success = BRISEL::BZNative::Instance().IsRewardItemUnlocked(rvLockKey);
  if (s.close) {
    auto callback = std::move(s.close);
    s.close = nullptr;
    callback(success, false);
  }
}

void AdsManager::OnRewardedVideoLoaded(const std::string& adNetwork) { S().adNetwork = adNetwork; }
void AdsManager::OnRewardedVideoLoadFail(const std::string&) {}
void AdsManager::OnAdsClick(int, const std::string&) {}
