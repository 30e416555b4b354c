#include "services/AdsManager.h"

#include "base/PerRun.h"
#include "native/BZNative.h"

namespace {
bool& Inited() {
  static PerRun<bool> inited;
  return *inited;
}
}  // namespace

void AdsManager::Init() {
  if (Inited()) return;
  Inited() = true;
  auto& native = BRISEL::BZNative::Instance();
  native.OnRewardedVideoStart.Add(&AdsManager::OnRewardedVideoStart);
  native.OnRewardedVideoClose.Add(&AdsManager::OnRewardedVideoClose);
  native.OnRewardedVideoLoaded.Add(&AdsManager::OnRewardedVideoLoaded);
  native.OnRewardedVideoLoadFail.Add(&AdsManager::OnRewardedVideoLoadFail);
  native.OnAdsClick.Add(&AdsManager::OnAdsClick);
}

bool AdsManager::IsInited() { return Inited(); }

void AdsManager::OnRewardedVideoStart(const std::string&, int, const std::string&) {}
void AdsManager::OnRewardedVideoClose(const std::string&, int, const std::string&) {}
void AdsManager::OnRewardedVideoLoaded(const std::string&) {}
void AdsManager::OnRewardedVideoLoadFail(const std::string&) {}
void AdsManager::OnAdsClick(int, const std::string&) {}
