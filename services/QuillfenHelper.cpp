#include "services/QuillfenHelper.h"

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "native/BZNative.h"

namespace {
struct Statics {
  bool inited = false;
  bool appStart = false;
  std::string appId;
  std::string appKey;
  std::string url = "https://track.invalid/v1/track/";
  QuillfenHelper::GameState gamestate = QuillfenHelper::OutTheGame;
  QuillfenHelper::GameState playAdsGameState = QuillfenHelper::OutTheGame;
  std::vector<QuillfenHelper::Record> pending;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

void QuillfenHelper::Init(const std::string& appId, const std::string& appKey) {
  Statics& s = S();
  if (s.inited) return;
  s.inited = true;
  s.appId = appId;
  s.appKey = appKey;
  s.url += appId;
}

void QuillfenHelper::TriggerAppStartEvent() { S().appStart = true; }

bool QuillfenHelper::IsInited() { return S().inited; }
bool QuillfenHelper::AppStartTriggered() { return S().appStart; }
const std::string& QuillfenHelper::AppID() { return S().appId; }
const std::string& QuillfenHelper::QF_URL() { return S().url; }
const std::string& QuillfenHelper::AppKey() { return S().appKey; }

void QuillfenHelper::Track(const std::string& name, std::vector<Value> param) {
  if (param.size() > 9) {
    engine::Log::Warning("QuillfenHelper.Track: " + name + " takes at most 9 parameters");
    return;
  }
  S().pending.push_back({name, std::move(param)});
}

void QuillfenHelper::LevelOpen() { S().gamestate = InTheGame; }
void QuillfenHelper::LevelClose() { S().gamestate = OutTheGame; }
QuillfenHelper::GameState QuillfenHelper::gamestate() { return S().gamestate; }
void QuillfenHelper::SetAdsGameState() { S().playAdsGameState = S().gamestate; }
QuillfenHelper::GameState QuillfenHelper::playAdsGameState() { return S().playAdsGameState; }

std::string QuillfenHelper::AdsFailReasonName(AdsFailReason reason) {
  switch (reason) {
    case AdsFailReason::None: return std::string();
    case AdsFailReason::NetworkNotReachable: return "NetworkNotReachable";
    case AdsFailReason::NotReady: return "NotReady";
    case AdsFailReason::UserCancel: return "UserCancel";
    case AdsFailReason::Timeout: return "Timeout";
    case AdsFailReason::Cooldown: return "Cooldown";
  }
  return std::to_string(static_cast<int>(reason));
}

void QuillfenHelper::TrackADS(const std::string& eventName, int actionID, int originID, AdsFailReason failed) {
  auto& native = BRISEL::BZNative::Instance();
  std::string connection = "NotReachable";
  if (native.IsWifiNetworkAvailable())
    connection = "ReachableViaLocalAreaNetwork";
  else if (native.IsNetworkAvailable())
    connection = "ReachableViaCarrierDataNetwork";
  Track(eventName, {actionID, originID, AdsFailReasonName(failed), connection});
}

void QuillfenHelper::LevelStart(LevelStartType type, const std::string& vacuumData, const std::string& playerData,
                                const std::string& droneData, const std::string& petData) {
  S().pending.push_back({"sceneStart", {static_cast<int>(type), vacuumData, playerData, droneData, petData}});
}

void QuillfenHelper::LevelEnd(float totalTime, float levelRatio, int cleanTimes, int sellTimes, int upgradeTimes,
                              const std::string& vacuumData, const std::string& playerData,
                              const std::string& droneData, const std::string& petData) {
  S().pending.push_back({"sceneEnd",
                         {totalTime, levelRatio, cleanTimes, sellTimes, upgradeTimes, vacuumData, playerData,
                          droneData, petData}});
}

const std::vector<QuillfenHelper::Record>& QuillfenHelper::PendingRecords() { return S().pending; }
