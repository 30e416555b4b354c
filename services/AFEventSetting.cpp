/*
 * Decides when the attribution milestones are due and sends them. Login day, video count and level
 * index come from saved data or the service host, and the once-only milestones pass through Once,
 * which keeps a saved flag for each. Everything sent goes through TrackEvent, which needs a token
 * from the settings asset.
 */
#include "services/AFEventSetting.h"

#include <cmath>
#include <cstdlib>

#include "base/DateTime.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "services/AnalyticsEventHelper.h"
#include "services/ArvoAnalyticsHelper.h"
#include "services/ServiceHost.h"

namespace {
constexpr const char* kWatchVideoTimes = "WatchVideoTimes";

// Sets the milestone's flag and sends it, once per installation.
bool Once(AFEventSetting::EEventName name) {
  const std::string key = AFEventSetting::EventName(name);
  if (engine::Prefs::GetInt(key, 0) != 0) return false;
  engine::Prefs::SetInt(key, 1);
  // Saved before sending, so a run that ends in between does not send the milestone a second time.
  engine::Prefs::Save();
  AFEventSetting::TrackEvent(name);
  return true;
}
}  // namespace

AFEventSetting* AFEventSetting::Instance() { return engine::LoadSettings<AFEventSetting>("AF Event Setting"); }

const std::map<AFEventSetting::EEventName, AFEventSetting::EventToken>& AFEventSetting::Dic_Event() {
  // Built on first use; if two rows share a name, the later one wins.
  if (!built_) {
    for (const EventToken& row : Events) dic_[row.name] = row;
    built_ = true;
  }
  return dic_;
}

// The text is both the event's name and the saved flag's key, so renaming one would let a
// milestone already sent go out again.
std::string AFEventSetting::EventName(EEventName name) {
  switch (name) {
    case EEventName::None: return "None";
    case EEventName::d3_retained: return "d3_retained";
    case EEventName::d7_retained: return "d7_retained";
    case EEventName::level_complete_5: return "level_complete_5";
    case EEventName::watch_rewarded_5: return "watch_rewarded_5";
    case EEventName::watch_rewarded_15: return "watch_rewarded_15";
    case EEventName::level_complete: return "level_complete";
  }
  return std::to_string(static_cast<int>(name));
}

std::string AFEventSetting::GetToken(EEventName name) {
  AFEventSetting* setting = Instance();
  if (!setting) return std::string();
  const auto& rows = setting->Dic_Event();
  auto it = rows.find(name);
  return it == rows.end() ? std::string() : it->second.tokenGP;
}

void AFEventSetting::TrackEvent(EEventName name) {
  const std::string token = GetToken(name);
  // An event without a token goes to neither service.
  if (token.empty()) return;
  if (ArvoAnalyticsHelper* arvo = ArvoAnalyticsHelper::Instance()) arvo->TrackAttributionCustomEvent(token);
  AnalyticsEventHelper::_trackCustomEvent(EventName(name));
}

void AFEventSetting::TrackLogin() {
  const std::string first = engine::Prefs::GetString("FirstLoginDate", "1970-1-1");
  // The saved store always writes year-month-day; anything else counts from the epoch.
  const DateTime d = DateTime::ParseDate(first).value_or(DateTime{});
  const std::int64_t since = DateTime::NowLocalMillis() - DateTime::LocalMidnightMillis(d.year, d.month, d.day);
  // Rounds down for negative spans too: one millisecond before the first date gives -1, where
  // plain division would give 0.
  const std::int64_t days = since >= 0 ? since / 86400000 : -((-since + 86399999) / 86400000);
  engine::Log::Info("===AF===" + first + "===" + std::to_string(days));
  EEventName milestone;
  // The match is exact, so a player who logs in on days 2 and 4 but not on day 3 gets no
  // d3_retained.
  if (days == 7)
    milestone = EEventName::d7_retained;
  else if (days == 3)
    milestone = EEventName::d3_retained;
  else
    return;
  if (Once(milestone)) engine::Log::Info("===AF TrackLogin===" + EventName(milestone));
}

void AFEventSetting::TrackWatchVideoTimes() {
  const int n = engine::Prefs::GetInt(kWatchVideoTimes, 0) + 1;
  engine::Prefs::SetInt(kWatchVideoTimes, n);
  engine::Prefs::Save();
  if (n < 5) return;
  // Called again for every video from the fifth on; the flag in Once makes the repeats harmless.
  Once(EEventName::watch_rewarded_5);
  if (n < 15) return;
  Once(EEventName::watch_rewarded_15);
}

void AFEventSetting::TrackLevelComplete() {
  TrackEvent(EEventName::level_complete);
  // Index 4 is the first to qualify. The plain event above has no flag and is sent for each
  // completion.
  if (ServiceHost::Current().GetLevelIndex() + 1 >= 5) Once(EEventName::level_complete_5);
}

NZ_SETTINGS_TEXT(AFEventSetting);
