/*
 * Sends level, rewarded-video and attribution events to AnalyticsSink, holding them back until a
 * start routine has finished. Init creates the one registered instance; its Awake starts a routine
 * that waits for the ad SDK, starts attribution if a saved switch and a token allow it, and then
 * opens the gate ArvoAnalyticsEnabled. Events sent before that are dropped, not queued.
 * Rewarded-video types and error codes are first mapped to the kit's enums and then to their
 * texts.
 */
#include "services/ArvoAnalyticsHelper.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "native/BZNative.h"
#include "services/AnalyticsSetting.h"
#include "services/AnalyticsSink.h"
#include "services/Common.h"

NZ_DEFINE_COMPONENT(ArvoAnalyticsHelper) {}

namespace {
using Type = AdsManager::ERewardVideoType;

engine::Ref<ArvoAnalyticsHelper>& Slot() {
  static PerRun<engine::Ref<ArvoAnalyticsHelper>> instance;
  return *instance;
}

// The attribution switch, kept the way the service's SDK keeps it.
constexpr const char* kAttributionKey = "AttributionEnabled";

// Indexed by the value of ArvoRVPlacment, so the order must follow the enum: 10 is boost. A new
// value also needs the upper limit in PlacementName raised.
constexpr const char* kPlacementNames[] = {
    "unknown", "currency_multiplier", "currency", "stats", "level_reward", "shop_unlock", "gacha", "revive", "skip",
    "power_up", "boost", "premium_level", "daily_reward", "energy", "hint", "meta", "retry", "premium_choice"};
// Indexed by AdErrorType in the same way, with its limit in ErrorName.
constexpr const char* kErrorNames[] = {"Undefined", "Unknown", "Offline", "NoFill",
                                       "InternalError", "InvalidRequest", "UnableToPrecache"};

std::string Json(const nlohmann::ordered_json& j) { return j.dump(); }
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

void ArvoAnalyticsHelper::Awake() {
  // A second instance stops here: it starts no kits, and its gate stays closed.
  if (Slot()) return;
  Slot() = this;
  gameObject().DontDestroyOnLoad();
  StartRoutine(StartKits());
}

void ArvoAnalyticsHelper::OnDestroy() {
  // Only the registered instance clears the slot, so destroying a duplicate leaves the first
  // reachable.
  if (Slot().get() == this) Slot() = nullptr;
}

// Checks once a second, with no time limit; while the ad SDK is not ready, no event gets out.
engine::Routine ArvoAnalyticsHelper::StartKits() {
  while (!Common::IsAdSdkInitialized()) co_await engine::Seconds(1.0f);
  StartAttribution();
  AnalyticsSink::Send("game-analytics", "initialize");
  AnalyticsSink::Send("publisher", "game_started");
  // Opened last, so the start calls reach the sink ahead of other events. Until then
  // SetAttributionEnabled only saves its switch, which StartAttribution reads when the routine
  // gets there.
  ArvoAnalyticsEnabled = true;
}

void ArvoAnalyticsHelper::StartAttribution() {
  // Two callers reach this, the start routine and SetAttributionEnabled, so the started flag keeps
  // one instance from starting the service twice.
  if (attributionStarted_ || !IsAttributionEnabled()) return;
  // Attribution: the device id rides on every session; an unset token skips the service.
  const AnalyticsSetting* setting = AnalyticsSetting::Instance();
  const std::string token = setting ? setting->m_AttributionTokenAndroid : std::string();
  // Returns before the started flag is set, so a later switch-on tries again.
  if (token.empty() || token == AnalyticsSetting::kTokenPlaceholder) {
    engine::Log::Info("ArvoAnalyticsHelper: no attribution token, attribution not started");
    return;
  }
  attributionStarted_ = true;
  AnalyticsSink::Send("attribution", "session_parameter",
                      Json({{"pellum_uid", BRISEL::BZNative::Instance().GetDeviceUID()}}));
  // The token identifies the app to the service; it stays out of the log.
  AnalyticsSink::Send("attribution", "start", Json({{"environment", "production"}, {"send_in_background", true}}));
}

void ArvoAnalyticsHelper::SetAttributionEnabled(bool enabled) {
  // Saved even when no instance exists, so an answer given before Init still counts.
  engine::Prefs::SetInt(kAttributionKey, enabled ? 1 : 0);
  engine::Prefs::Save();
  ArvoAnalyticsHelper* h = Instance();
  // Switching off and on again sends no second "start", since attributionStarted_ stays set.
  if (enabled && h && h->ArvoAnalyticsEnabled) h->StartAttribution();
}

// With nothing saved the default 1 applies, so attribution is on until it is switched off.
bool ArvoAnalyticsHelper::IsAttributionEnabled() { return engine::Prefs::GetInt(kAttributionKey, 1) != 0; }

ArvoAnalyticsHelper::ArvoRVPlacment ArvoAnalyticsHelper::ToArvoRewardedVideoPlacement(Type type) {
  switch (type) {
    case Type::LevelRefresh: return ArvoRVPlacment::revive;
    case Type::UpgradeWindPower:
    case Type::UpgradeWindRotate:
    case Type::UpgradeSuckPower:
    case Type::UpgradeParts:
    case Type::UpgradeBag:
    case Type::UpgradePlayerSpeed:
    case Type::UpgradeDroneSize:
    case Type::UpgradeDroneSpeed: return ArvoRVPlacment::stats;
    case Type::VacuumMax: return ArvoRVPlacment::meta;
    case Type::SceneDrone: return ArvoRVPlacment::boost;
    case Type::DiamondDouble_LevelStar:
    case Type::DiamondDouble_Safe:
    case Type::DiamondDouble_TrashStack: return ArvoRVPlacment::currency_multiplier;
    case Type::ShopFreeDiamond: return ArvoRVPlacment::currency;
    case Type::DailyReward: return ArvoRVPlacment::daily_reward;
    case Type::BonusRoom: return ArvoRVPlacment::premium_level;
    case Type::PetUnlock:
    case Type::RoleUnlock:
    case Type::VehicleUnlock: return ArvoRVPlacment::shop_unlock;
    default: break;
  }
  // Types without a case go by number: 1 to 31 become power_up, while 0, negative numbers and 32
  // upwards become unknown. A new type inside that range needs its own case to be reported as
  // anything else.
  const int n = static_cast<int>(type);
  return n >= 1 && n <= 31 ? ArvoRVPlacment::power_up : ArvoRVPlacment::unknown;
}

std::string ArvoAnalyticsHelper::PlacementName(ArvoRVPlacment placement) {
  const int n = static_cast<int>(placement);
  // Guards the table: 5 gives "shop_unlock", 18 gives the text "18".
  return n >= 0 && n <= 17 ? kPlacementNames[n] : std::to_string(n);
}

// Takes the error code as text: "-1009" gives Offline and "204" gives NoFill, while text that is
// not a number and unlisted numbers both give Unknown.
ArvoAnalyticsHelper::AdErrorType ArvoAnalyticsHelper::ToAdErrorType(const std::string& code) {
  const std::optional<int> value = engine::Strings::ParseWhole<int>(code);
  if (!value) return AdErrorType::Unknown;
  switch (*value) {
    case -1000:
    case -1001:
    case -1009: return AdErrorType::Offline;
    case 204: return AdErrorType::NoFill;
    case -5209: return AdErrorType::InternalError;
    default: return AdErrorType::Unknown;
  }
}

std::string ArvoAnalyticsHelper::ErrorName(AdErrorType type) {
  const int n = static_cast<int>(type);
  return n >= 0 && n <= 6 ? kErrorNames[n] : std::to_string(n);
}

void ArvoAnalyticsHelper::KitEvent(const std::string& event, const std::string& params) {
  // The common gate of the publisher events; level events also pass here through LevelEvent.
  if (!ArvoAnalyticsEnabled) return;
  AnalyticsSink::Send("publisher", event, params);
}

void ArvoAnalyticsHelper::LevelEvent(const std::string& event, int level, int attemptNum, int score) {
  // With no instance the event is dropped, so game code may report levels before Init.
  if (ArvoAnalyticsHelper* h = Instance())
    h->KitEvent(event, Json({{"level", level}, {"attempt", attemptNum}, {"score", score}}));
}

void ArvoAnalyticsHelper::LevelStart(int level, int attemptNum, int score) {
  LevelEvent("level_start", level, attemptNum, score);
}
void ArvoAnalyticsHelper::LevelComplete(int level, int attemptNum, int score) {
  LevelEvent("level_complete", level, attemptNum, score);
}
void ArvoAnalyticsHelper::LevelFail(int level, int attemptNum, int score) {
  LevelEvent("level_fail", level, attemptNum, score);
}
void ArvoAnalyticsHelper::LevelRestart(int level, int attemptNum, int score) {
  LevelEvent("level_restart", level, attemptNum, score);
}

void ArvoAnalyticsHelper::TrackRewardedVideoLoaded(const std::string& adNetwork) {
  KitEvent("rewarded_video_loaded", Json({{"placement", ""}, {"network", adNetwork}}));
}
// The error arrives here as the raw code text and is mapped on the spot;
// TrackRewardedVideoShowFail expects an AdErrorType already.
void ArvoAnalyticsHelper::TrackRewardedVideoLoadFail(const std::string& adError) {
  KitEvent("rewarded_video_load_failed", Json({{"network", "unknown"},
                                               {"error", ErrorName(ToAdErrorType(adError))},
                                               {"placement", "no_placement"}}));
}
void ArvoAnalyticsHelper::TrackRewardedVideoShow(Type type, const std::string& adNetwork) {
  KitEvent("rewarded_video_show",
           Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))}, {"network", adNetwork}}));
}
void ArvoAnalyticsHelper::TrackRewardedVideoShowFail(Type type, AdErrorType error) {
  KitEvent("rewarded_video_show_failed", Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))},
                                               {"network", "unknown"},
                                               {"error", ErrorName(error)}}));
}
void ArvoAnalyticsHelper::TrackRewardedVideoStart(Type type, const std::string& adNetwork) {
  KitEvent("rewarded_video_started",
           Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))}, {"network", adNetwork}}));
}
void ArvoAnalyticsHelper::TrackRewardedVidoeStop(Type type, const std::string& adNetwork) {
  KitEvent("rewarded_video_ended",
           Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))}, {"network", adNetwork}}));
}
void ArvoAnalyticsHelper::TrackRewardedVideoRewardUser(Type type) {
  KitEvent("rewarded_video_reward_collected", Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))}}));
}
void ArvoAnalyticsHelper::TrackRewardedVideoClick(Type type, const std::string& adNetwork) {
  KitEvent("rewarded_video_clicked",
           Json({{"placement", PlacementName(ToArvoRewardedVideoPlacement(type))}, {"network", adNetwork}}));
}

void ArvoAnalyticsHelper::TrackAttributionCustomEvent(const std::string& eventToken) {
  // This event bypasses KitEvent, so it checks the gate itself, and the saved switch as well,
  // which takes effect at once.
  if (!ArvoAnalyticsEnabled || !IsAttributionEnabled()) return;
  AnalyticsSink::Send("attribution", "event", Json({{"token", eventToken}}));
}
