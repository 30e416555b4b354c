#include "services/ArvoAnalyticsHelper.h"

#include "base/PerRun.h"
#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(ArvoAnalyticsHelper) {}

namespace {
engine::Ref<ArvoAnalyticsHelper>& Slot() {
  static PerRun<engine::Ref<ArvoAnalyticsHelper>> instance;
  return *instance;
}
}  // namespace

void ArvoAnalyticsHelper::Init() {
  if (Slot()) return;
  engine::SceneObject::Create("__ARVO_ANALYTICS_HELPER__")->AddComponent<ArvoAnalyticsHelper>();
}

ArvoAnalyticsHelper* ArvoAnalyticsHelper::Instance() { return Slot().get(); }

bool ArvoAnalyticsHelper::IsInitEnabled() {
  ArvoAnalyticsHelper* h = Instance();
  return h && h->ArvoAnalyticsEnabled;
}

void ArvoAnalyticsHelper::LevelStart(int, int, int) {}
void ArvoAnalyticsHelper::LevelComplete(int, int, int) {}
void ArvoAnalyticsHelper::LevelFail(int, int, int) {}

// The kits are not part of this build: with them absent the events have nowhere to go.
void ArvoAnalyticsHelper::TrackRewardedVideoLoaded(const std::string&) {}
void ArvoAnalyticsHelper::TrackRewardedVideoLoadFail(const std::string&) {}
void ArvoAnalyticsHelper::TrackRewardedVideoShow(AdsManager::ERewardVideoType, const std::string&) {}
void ArvoAnalyticsHelper::TrackRewardedVideoShowFail(AdsManager::ERewardVideoType, AdErrorType) {}
void ArvoAnalyticsHelper::TrackRewardedVideoStart(AdsManager::ERewardVideoType, const std::string&) {}
void ArvoAnalyticsHelper::TrackRewardedVidoeStop(AdsManager::ERewardVideoType, const std::string&) {}
void ArvoAnalyticsHelper::TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType) {}
void ArvoAnalyticsHelper::TrackRewardedVideoClick(AdsManager::ERewardVideoType, const std::string&) {}

void ArvoAnalyticsHelper::Awake() {
  if (Slot()) return;
  Slot() = this;
  gameObject().DontDestroyOnLoad();
}
