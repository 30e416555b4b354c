/*
 * Turns game events into JSON records and posts them in signed envelopes. An event enters through
 * Track or TrackJust and passes Route, which drops it, holds it for the ad SDK, stores it offline,
 * posts it at once or appends it to the open batch. Update sends that batch through TimeSend,
 * DoSend and Post; while it is out, new records gather in a second text that ResetSend moves up
 * when the batch ends. Most state sits in one shared Statics object, so the static entry points
 * work without a client, but Init must have run before an event can be sent. Focus changes and a
 * one-second tick produce the session events along the same path.
 */
#include "services/QuillfenHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include <nlohmann/json.hpp>

#include "base/CryptUtils.h"
#include "base/DateTime.h"
#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Input.h"
#include "engine/platform/SystemLanguage.h"
#include "native/BZNative.h"
#include "services/AbTest.h"
#include "services/AppInfo.h"
#include "services/Common.h"
#include "services/QFBrokenNetworkLog.h"
#include "services/QuillfenSetting.h"
#include "services/ServiceHost.h"

// Invoke and InvokeRepeating below find these two methods by the strings given here, so a renamed
// method needs the same new name in both places.
NZ_DEFINE_COMPONENT(QuillfenHelper) {
  t.Method("SecondTick", &QuillfenHelper::SecondTick)
      .Method("SendCachedEventsOnStart", &QuillfenHelper::SendCachedEventsOnStart);
}

namespace {
constexpr const char* kEventPath = "/v1/track/";
constexpr const char* kInstallPath = "/installs.do/wrenna/";
constexpr const char* kSeqKey = "QuillfenSeq";
// Awake takes a missing value under this key for a first launch, so a changed key would make
// existing players count as new installs.
constexpr const char* kInstallKey = "_QF_INSTALL";
constexpr const char* kSessionIndexKey = "SessionIndex";
constexpr const char* kSessionOverKey = "SessionOver";
constexpr std::size_t kTraceLimit = 4096;

// State shared by the static entry points. It exists apart from the component, so Init can fill in
// the ids and addresses before Awake needs them.
struct Statics {
  engine::Ref<QuillfenHelper> instance;
  bool appStart = false;
  std::string appId;
  std::string appKey;
  std::string url;
  std::string installUrl;
  std::string uid;
  QuillfenHelper::GameState gamestate = QuillfenHelper::OutTheGame;
  QuillfenHelper::GameState playAdsGameState = QuillfenHelper::OutTheGame;
  // Records joined by commas, without the enclosing brackets. While IsSending is true this text is
  // the batch already posted, so nothing may be appended to it.
  std::string sendJson;
  // Records that arrive while a batch is out; ResetSend makes them the next open batch.
  std::string waitJson;
  std::int64_t firstResumeNoticeTime = 0;
  TimeRecord gameTime, backTime, videoTime;
  std::vector<QuillfenHelper::Record> trace;
  // Posts not yet answered: their records, and when the client gives up waiting (real time).
  struct Flight {
    // Held so that ExpireRequests can abort the request.
    engine::WebRequest::Ptr request;
    std::string json;
    double deadline = 0;
    // Set just before the abort, so the completion handler can tell an expired post from another
    // connection failure.
    bool timedOut = false;
  };
  // Keyed by a running number that the completion handler captures; a handler that finds no entry
  // simply goes on without one.
  std::map<std::uint64_t, Flight> flights;
  std::uint64_t nextFlight = 1;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

bool Reachable() { return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable; }

// A JSON string literal; bytes that are not UTF-8 become U+FFFD, so a record is always valid JSON.
std::string JsonText(const std::string& text) {
  // With the default handler, dump throws on a malformed byte, and a bad player or device name
  // would end the tracking call with an exception.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Percent-escapes everything but the unreserved characters, so a value cannot break the query.
std::string Escape(const std::string& text) {
  std::string out;
  // The bytes must be unsigned: a negative char would print as eight hex digits and not fit the
  // buffer. The two UTF-8 bytes C3 A9 become %C3%A9, and a space becomes %20.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string LocalTimeZoneName() {
  // Fills tzname from the current zone setting; entry 0 is the standard-time name, so daylight
  // saving does not change the result.
  tzset();
  return tzname[0] ? tzname[0] : "UTC";
}

// Rounds milliseconds to whole seconds, ties to even.
std::int64_t RoundedSeconds(std::int64_t ms) {
  // Division truncates toward zero, so a negative remainder is moved up to get the floor first.
  // 2500 gives 2 and 3500 gives 4; -1500 starts as -1 and -500, becomes -2 and 500, and stays -2
  // because that is even.
  std::int64_t q = ms / 1000;
  std::int64_t r = ms % 1000;
  if (r < 0) {
    r += 1000;
    --q;
  }
  if (r > 500 || (r == 500 && (q % 2 != 0))) ++q;
  return q;
}

// The argument must be local milliseconds, as NowLocalMillis gives them; a UTC value would add the
// zone offset to the result.
double SecondsSince(std::int64_t localMillis) {
  return static_cast<double>(DateTime::NowLocalMillis() - localMillis) / 1000.0;
}

void Trace(const std::string& name, const std::vector<QuillfenHelper::Value>& param) {
  auto& trace = S().trace;
  // Drops the oldest quarter in one go instead of shifting the whole list for each new event: at
  // 4096 entries 1024 go, and 3073 remain after the new one.
  if (trace.size() >= kTraceLimit) trace.erase(trace.begin(), trace.begin() + kTraceLimit / 4);
  trace.push_back({name, param});
}

void Append(const std::string& json) {
  Statics& s = S();
  QuillfenHelper* client = s.instance.get();
  // ResetSend overwrites sendJson when a batch ends, so a record appended there during the flight
  // would be lost without being posted.
  std::string& target = client && client->IsSending ? s.waitJson : s.sendJson;
  if (!target.empty()) target += ",";
  target += json;
}
}  // namespace

// ---------------------------------------------------------------- entry points

void QuillfenHelper::Init(const std::string& appId, const std::string& appKey) {
  Statics& s = S();
  // Awake sets the instance, so this turns later calls away only once the component is up; the
  // first id and key then stay.
  if (s.instance) return;
  s.appId = appId;
  s.appKey = appKey;
  // The hosts are build settings; without one the client runs but posts nothing.
  const QuillfenSetting* setting = QuillfenSetting::Instance();
  const std::string host = setting ? setting->m_Host : std::string();
  const std::string installHost = setting ? setting->m_InstallHost : std::string();
  // The app id ends the event address. The install address goes without it, because
  // DomesticActiveQuery begins with the id.
  s.url = host.empty() ? std::string() : host + kEventPath + appId;
  s.installUrl = installHost.empty() ? std::string() : installHost + kInstallPath;
  // The device id is fixed for the run; every record and envelope carries it.
  s.uid = BRISEL::BZNative::Instance().GetDeviceUID();
  // Comes last because Awake can already send the install event and ping, which need the
  // addresses, the key and the device id.
  engine::SceneObject::Create("__Quillfen__Helper__")->AddComponent<QuillfenHelper>();
}

bool QuillfenHelper::IsInited() { return static_cast<bool>(S().instance); }
// Null before Awake has run and again after OnDestroy, so callers must check it.
QuillfenHelper* QuillfenHelper::Instance() { return S().instance.get(); }

void QuillfenHelper::TriggerAppStartEvent() {
  S().appStart = true;
  // Without a client only the flag is set and no "$login" is sent.
  if (QuillfenHelper* client = Instance()) client->OnResume();
}

bool QuillfenHelper::AppStartTriggered() { return S().appStart; }
const std::string& QuillfenHelper::AppID() { return S().appId; }
const std::string& QuillfenHelper::AppKey() { return S().appKey; }
const std::string& QuillfenHelper::QF_URL() { return S().url; }
const std::string& QuillfenHelper::DOMESTIC_ACTIVE_URL() { return S().installUrl; }
const std::string& QuillfenHelper::SEND_JSON() { return S().sendJson; }
const std::string& QuillfenHelper::WAIT_JSON() { return S().waitJson; }
const std::vector<QuillfenHelper::Record>& QuillfenHelper::PendingRecords() { return S().trace; }
TimeRecord& QuillfenHelper::gameTime() { return S().gameTime; }
TimeRecord& QuillfenHelper::backTime() { return S().backTime; }
TimeRecord& QuillfenHelper::VideoTime() { return S().videoTime; }

void QuillfenHelper::Track(const std::string& name, std::vector<Value> param) { Route(name, std::move(param), false); }

void QuillfenHelper::TrackJust(const std::string& name, std::vector<Value> param) {
  Route(name, std::move(param), true);
}

// The order of the checks matters: the trace takes the event before the client and consent checks,
// while the record is built after them, so a refused event uses up no sequence number.
void QuillfenHelper::Route(const std::string& name, std::vector<Value> param, bool immediate) {
  // An event with too many parameters is refused whole, not shortened, and does not reach the
  // trace either.
  if (param.size() > static_cast<std::size_t>(kMaxParams)) {
    engine::Log::Warning("Quillfen 统计参数不能超过9个!此次操作将不做统计!");
    return;
  }
  Trace(name, param);
  QuillfenHelper* client = Instance();
  if (!client) {
    engine::Log::Warning("未正确初始化[QuillfenHelper],请在游戏启动调用QuillfenHelper.Init!此次操作将不做统计!");
    return;
  }
  if (!IsQuillfenEnabled()) return;
  // Built once, here, so a record that is held or stored keeps the time, sequence number and level
  // of the event, not those of the later sending.
  const std::string json = ToJson(name, param);
  if (!client->IsAdSdkInited) {
    engine::Log::Info("SDK初始化尚未完成，缓存事件");
    // Held records lose the difference between batched and immediate: SendCachedEventsOnStart
    // posts each one on its own.
    client->CachedEventsOnStart.push_back(json);
    return;
  }
  if (!Reachable()) {
    QFBrokenNetworkLog::AddNewLog(json);
    engine::Log::Info("<color=#00FF00>网络异常,暂缓发送:" + name + "</color>");
    return;
  }
  if (immediate)
    DoSend(json, false);
  else
    Append(json);
}

bool QuillfenHelper::IsQuillfenEnabled() {
  const ServiceHost& host = ServiceHost::Current();
  // False only for an EU player without analytics consent. Route asks for each event, so a changed
  // answer counts from the next one.
  return !(host.GetGDPR_EUUser() && !host.GetGDPR_Analytics());
}

void QuillfenHelper::LevelOpen() { S().gamestate = InTheGame; }
void QuillfenHelper::LevelClose() { S().gamestate = OutTheGame; }
QuillfenHelper::GameState QuillfenHelper::gamestate() { return S().gamestate; }
// The level may open or close while an ad is being fetched or shown, so QuillfenHelperLevel uses
// this copy for "interstitial" and "rewardedVideo".
void QuillfenHelper::SetAdsGameState() { S().playAdsGameState = S().gamestate; }
QuillfenHelper::GameState QuillfenHelper::playAdsGameState() { return S().playAdsGameState; }

// ---------------------------------------------------------------- catalogue senders

std::string QuillfenHelper::AdsFailReasonName(AdsFailReason reason) {
  switch (reason) {
    case AdsFailReason::None: return std::string();
    case AdsFailReason::NetworkNotReachable: return "NetworkNotReachable";
    case AdsFailReason::NotReady: return "NotReady";
    case AdsFailReason::UserCancel: return "UserCancel";
    case AdsFailReason::Timeout: return "Timeout";
    case AdsFailReason::Cooldown: return "Cooldown";
  }
  // Reached only by a value outside the enumerators, which is sent as its number: 9 gives "9".
  return std::to_string(static_cast<int>(reason));
}

void QuillfenHelper::TrackADS(const std::string& eventName, int actionID, int originID, AdsFailReason failed) {
  auto& native = BRISEL::BZNative::Instance();
  std::string connection = "NotReachable";
  // The second question is put only when Wi-Fi is not available. The texts match those of
  // ReachabilityName, but the answer comes from the native layer.
  if (native.IsWifiNetworkAvailable())
    connection = "ReachableViaLocalAreaNetwork";
  else if (native.IsNetworkAvailable())
    connection = "ReachableViaCarrierDataNetwork";
  Track(eventName, {actionID, originID, AdsFailReasonName(failed), connection});
}

void QuillfenHelper::LevelStart(LevelStartType type, const std::string& vacuumData, const std::string& playerData,
                                const std::string& droneData, const std::string& petData) {
  backTime().ResetRecordTime();
  VideoTime().ResetRecordTime();
  gameTime().StartRecord();
  TrackJust("sceneStart", {static_cast<int>(type), vacuumData, playerData, droneData, petData});
}

void QuillfenHelper::LevelEnd(float totalTime, float levelRatio, int cleanTimes, int sellTimes, int upgradeTimes,
                              const std::string& vacuumData, const std::string& playerData,
                              const std::string& droneData, const std::string& petData) {
  // These are nine parameters, exactly kMaxParams; a tenth would make Route refuse the whole
  // event.
  TrackJust("sceneEnd", {totalTime, levelRatio, cleanTimes, sellTimes, upgradeTimes, vacuumData, playerData,
                         droneData, petData});
}

std::string QuillfenHelper::TextureFormatRuns(std::vector<int> supported) {
  // A run is found by comparing neighbours, so the values must be ascending and free of
  // duplicates: 17, 12, 13, 12, 14 becomes 12, 13, 14, 17 and gives "C-3|11".
  std::sort(supported.begin(), supported.end());
  supported.erase(std::unique(supported.begin(), supported.end()), supported.end());
  std::string out;
  for (std::size_t i = 0; i < supported.size();) {
    std::size_t j = i + 1;
    while (j < supported.size() && supported[j] == supported[j - 1] + 1) ++j;
    if (!out.empty()) out += "|";
    out += fmt::format("{:X}", supported[i]);
    // The run length is hexadecimal as well: ten values from 1 on give "1-A".
    if (j - i > 1) out += fmt::format("-{:X}", j - i);
    i = j;
  }
  return out;
}

void QuillfenHelper::TrackDeviceInfo() {
  // The desktop build has no texture-format query; the run text of none is empty.
  const std::string formats = TextureFormatRuns({});
  // Eight parameters, so there is room for one more before Route refuses the event.
  TrackJust("deviceinfo", {AppInfo::DeviceModel(), AppInfo::OperatingSystem(), AppInfo::SystemMemoryMB(),
                           AppInfo::GraphicsDeviceName(), AppInfo::GraphicsMemoryMB(), AppInfo::GraphicsDeviceType(),
                           formats, std::string("0|0|") + AppInfo::ProcessorType()});
}

// ---------------------------------------------------------------- wire format

std::string QuillfenHelper::ValueText(const Value& value) {
  char buf[64];
  // The case numbers are positions in the Value variant; reordering its types without changing
  // this switch makes std::get throw.
  switch (value.index()) {
    case 0: return std::to_string(std::get<int>(value));
    case 1: return std::to_string(std::get<std::int64_t>(value));
    // Seven digits hide the noise of widening a float to double: 0.1f gives 0.1, where fifteen
    // digits would give 0.100000001490116.
    case 2: std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(std::get<float>(value))); return buf;
    case 3: std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(value)); return buf;
    default: return std::get<std::string>(value);
  }
}

std::string QuillfenHelper::GetConfVersion() {
  const ServiceHost& host = ServiceHost::Current();
  if (host.GetUserABTest()) return host.Version_ABTest();
  return AppInfo::CompactVersion(APP_VERSION);
}

std::int64_t QuillfenHelper::GetSeq() {
  std::int64_t seq = engine::Prefs::GetInt(kSeqKey, 1);
  // 1000000 is still handed out and leaves 1000001 stored, which the next call turns back into 1.
  if (seq > 1000000) seq = 1;
  // The following number is saved before this one is used, so a crash leaves a gap in the sequence
  // rather than a repeated number.
  engine::Prefs::SetInt(kSeqKey, static_cast<std::int32_t>(seq + 1));
  engine::Prefs::Save();
  return seq;
}

std::string QuillfenHelper::ReachabilityName() {
  switch (engine::Network::internetReachability()) {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

// Chooses between the saved level index and the current one, then joins the two numbers as digits.
// Ad events go by the state kept in SetAdsGameState, others by the present state.
std::int64_t QuillfenHelper::QuillfenHelperLevel(const std::string& action) {
  const ServiceHost& host = ServiceHost::Current();
  const std::optional<int> level = host.CurrentLevelIndex();
  const int saved = host.GetLevelIndex();
  int key = saved;
  if (action == "interstitial" || action == "rewardedVideo") {
    if (playAdsGameState() != OutTheGame && level) key = *level;
  } else {
    // Session events name the saved level even during play; other events do so outside a level or
    // when there is no current index.
    const bool useSaved = action == "$login" || action == "background" || action == "$session" ||
                          gamestate() == OutTheGame || !level;
    if (!useSaved) key = *level;
  }
  const int plays = host.GetLevelPlayTimes(key);
  // The parts are joined as text, not added: index 4 with 3 plays gives "1005" and "3", so 10053.
  const std::string digits = std::to_string(key + 1001) + std::to_string(plays);
  try {
    return std::stoll(digits);
  } catch (...) {
    // Digits too long for 64 bits make stoll throw; the record then carries level 0 instead of
    // being lost.
    return 0;
  }
}

std::string QuillfenHelper::TimeZoneText(int offsetMinutes) {
  // The sign is printed separately, because dividing a negative offset would put a minus into the
  // minutes too: -210 gives GMT-03:30, 330 gives GMT+05:30 and 0 gives GMT+00:00.
  const int a = std::abs(offsetMinutes);
  char buf[32];
  std::snprintf(buf, sizeof buf, "GMT%c%02d:%02d", offsetMinutes >= 0 ? '+' : '-', a / 60, a % 60);
  return buf;
}

std::string QuillfenHelper::GetLocalTimeZone() { return TimeZoneText(engine::Time::UtcOffsetMinutes()); }

// Builds the record by hand to keep the member order. Each call takes a sequence number, so call
// it only for a record that will be sent or stored.
std::string QuillfenHelper::ToJson(const std::string& action, const std::vector<Value>& param) {
  std::string j = "{";
  j += "\"$action\":" + JsonText(action);
  j += ",\"$time\":" + std::to_string(RoundedSeconds(engine::Time::UtcNowMillis()));
  j += ",\"$seq\":" + std::to_string(GetSeq());
  const bool wifi = engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Every state other than the local network reads "4G", being offline included.
  j += std::string(",\"$network_type\":\"") + (wifi ? "WIFI" : "4G") + "\"";
  j += ",\"$app_version\":" + JsonText(AppInfo::Version());
  j += ",\"$conf_version\":" + JsonText(GetConfVersion());
  // Parameters count from 1 and are always JSON strings, so an int 3 in first place is written
  // "v1":"3".
  for (std::size_t i = 0; i < param.size(); ++i)
    j += ",\"v" + std::to_string(i + 1) + "\":" + JsonText(ValueText(param[i]));
  // Only the install record carries the device description.
  if (action == "$install") {
    const std::string language = engine::Strings::ToLower(engine::SystemLanguageName(BRISEL::SettingReader::Asset()->Language));
    j += ",\"$props\":{";
    j += "\"$os\":" + JsonText(AppInfo::OperatingSystem());
    j += ",\"$device_name\":" + JsonText(AppInfo::DeviceName());
    j += ",\"$device_model\":" + JsonText(AppInfo::DeviceModel());
    j += ",\"$cpu_type\":" + JsonText(AppInfo::ProcessorType());
    j += ",\"$memory\":" + std::to_string(AppInfo::SystemMemoryMB());
    j += ",\"$gpu_name\":" + JsonText(AppInfo::GraphicsDeviceName());
    j += ",\"$gpu_memory\":" + std::to_string(AppInfo::GraphicsMemoryMB());
    j += ",\"$gpu_type\":" + JsonText(AppInfo::GraphicsDeviceType());
    j += ",\"$gpu_version\":" + JsonText(AppInfo::GraphicsDeviceVersion());
    j += ",\"$language\":" + JsonText(language);
    j += ",\"$screen_width\":" + std::to_string(engine::Screen::width());
    j += ",\"$screen_height\":" + std::to_string(engine::Screen::height());
    j += "}";
  }
  j += ",\"level\":" + std::to_string(QuillfenHelperLevel(action));
  j += "}";
  engine::Log::Info("<color=#00FF00>TRACK-QF-EVENT:</color> <color=#F020F0>" + action + "</color>\nUID:" +
                    S().uid + "," + j);
  return j;
}

std::string QuillfenHelper::Envelope(const std::string& json) {
  // The argument is one record or several joined by commas, which the brackets turn into an array.
  // The time zone is that of the sending, not of the event.
  return "{\"$uid\":" + JsonText(S().uid) + ",\"$client\":\"Android\"" +
         ",\"$timezone\":" + JsonText(GetLocalTimeZone()) + ",\"$events\":[" + json + "]}";
}

std::string QuillfenHelper::Sign(const std::string& text) {
  // The text must be exactly what goes out: Post signs the whole envelope, the install ping its
  // query without the host. The key comes after the text.
  return engine::Strings::ToLower(CryptUtils::Md5(text + S().appKey));
}

std::int64_t QuillfenHelper::ConvertToUnixTimestamp(std::int64_t localMillis) {
  // Uses the offset in force now, whatever date the argument has.
  const std::int64_t utc = localMillis - static_cast<std::int64_t>(engine::Time::UtcOffsetMinutes()) * 60000;
  // Rounds down before 1970 as well: -1500 ms gives -2, where plain division would give -1, and
  // -1000 ms gives exactly -1.
  return utc >= 0 ? utc / 1000 : -((-utc + 999) / 1000);
}

DateTime QuillfenHelper::ConvertFromUnixTimestamp(double seconds) {
  constexpr double kFirst = -62135596800.0;  // 0001-01-01 00:00:00
  constexpr double kLast = 253402300799.999;  // 9999-12-31 23:59:59.999
  // Must come before the clamp, which lets a NaN through. Infinities are caught here too, so they
  // give 1970 and not the first or last year.
  if (!std::isfinite(seconds)) seconds = 0.0;
  // Converting a double beyond the integer range is undefined, so the bounds apply before the
  // cast.
  seconds = std::clamp(seconds, kFirst, kLast);
  return DateTime::FromLocalMillis(static_cast<std::int64_t>(std::floor(seconds * 1000.0)));
}

bool QuillfenHelper::CheckDateChange(std::int64_t a, std::int64_t b) {
  const DateTime x = DateTime::FromLocalMillis(a);
  const DateTime y = DateTime::FromLocalMillis(b);
  // Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later differ. Year and
  // month are needed, or 1 May and 1 June would match.
  return x.year != y.year || x.month != y.month || x.day != y.day;
}

// ---------------------------------------------------------------- sending

void QuillfenHelper::DoSend(const std::string& json, bool needServerCallBack) {
  // The records travel twice: inside the envelope for the wire, and bare for the offline queue,
  // because a later resend wraps them anew.
  Post(S().url, Envelope(json), json, needServerCallBack, 0);
}

// needServerCallBack marks the post of the batch. Each way such a post can end must reach
// ResetSend exactly once: without it IsSending stays true and no batch goes out again, and a
// second call would overwrite the next batch.
void QuillfenHelper::Post(const std::string& url, const std::string& envelope, const std::string& json,
                          bool needServerCallBack, int sendNum) {
  engine::Log::Info("POST网络状态:" + ReachabilityName());
  if (!Reachable()) {
    QFBrokenNetworkLog::AddNewLog(json);
    if (needServerCallBack) ResetSend();
    engine::Log::Info("<color=#00FF00>网络异常,暂缓发送:" + json + "</color>");
    return;
  }
  engine::Log::Info(envelope);
  if (url.empty()) {
    // No tracking server in this build: the records are dropped quietly.
    if (needServerCallBack) ResetSend();
    engine::Log::Info("QF error is :no tracking server is configured");
    return;
  }
  auto request = engine::WebRequest::Post(url, envelope, "application/json");
  // Signs the exact bytes of the body, so the envelope may not change after this line.
  request->SetRequestHeader("sign", Sign(envelope));
  request->SetTimeout(TIME_OUT);
  Statics& s = S();
  const std::uint64_t id = s.nextFlight++;
  // Entered before Send, so the handler finds its entry however soon the request completes.
  s.flights[id] = {request, json, engine::Time::realtimeSinceStartupAsDouble() + TIME_OUT, false};
  // Captures copies, since the parameters are references that may be gone when the answer arrives.
  request->OnComplete([url, envelope, json, needServerCallBack, sendNum, id](engine::WebRequest& r) {
    Statics& st = S();
    bool timedOut = false;
    if (auto it = st.flights.find(id); it != st.flights.end()) {
      // Read before the entry is erased, as the flag goes with it.
      timedOut = it->second.timedOut;
      st.flights.erase(it);
    }
    if (timedOut || !r.isDone() || r.result() == engine::WebRequestResult::ConnectionError) {
      const std::string error = timedOut ? std::string("Request timeout") : r.error();
      if (error == "Request timeout") {
        // A server that does not answer holds the batch queue no longer than the time-out: the
        // queue moves on and the timed-out records get their one resend on their own.
        if (needServerCallBack) ResetSend();
        // False, because ResetSend has already run for this batch; the resend must not release
        // whichever batch has started since.
        CheckResend(url, envelope, json, false, sendNum);
      } else if (needServerCallBack) {
        // Other connection failures get no resend; the queue just moves on.
        ResetSend();
      }
      engine::Log::Info("QF error is :" + error);
      return;
    }
    const std::string body = r.body() ? *r.body() : std::string();
    if (r.responseCode() != 200) {
      const std::string code = std::to_string(r.responseCode());
      if (!code.empty() && code[0] == '5') {
        // Unlike after a time-out, the batch mark is passed on, so the queue stays held until the
        // resend has ended.
        CheckResend(url, envelope, json, needServerCallBack, sendNum);
        engine::Log::Info("QF Server error1 is :" + code + " " + body);
      } else {
        if (needServerCallBack) ResetSend();
        engine::Log::Info("QF Server error2 is :" + code + " " + body);
      }
      return;
    }
    if (needServerCallBack) ResetSend();
    // With status 200 an empty body means success. Any text in it is logged as an error, but the
    // records are not sent again.
    if (!r.body())
      engine::Log::Info("QF downloadHandler null");
    else if (body.empty())
      engine::Log::Info("<color=#00FF00>QF request successed:</color>" + envelope);
    else
      engine::Log::Info("QF Server response error is:" + body);
  });
  request->Send();
}

void QuillfenHelper::ExpireRequests() {
  Statics& s = S();
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // Requests are collected first and aborted after the loop, because an abort runs the completion
  // handler, which erases its entry from the map and may add one for the resend.
  std::vector<engine::WebRequest::Ptr> expired;
  for (auto& [id, flight] : s.flights) {
    // An entry already marked is passed over, so a request is aborted only once.
    if (flight.timedOut || now < flight.deadline) continue;
    flight.timedOut = true;
    expired.push_back(flight.request);
  }
  // Aborting completes the request at once, through the time-out path above.
  for (auto& request : expired) request->Abort();
}

void QuillfenHelper::KeepUnsentForNextLaunch(bool withRequestsInFlight) {
  Statics& s = S();
  auto keep = [](std::string& json) {
    if (json.empty()) return;
    QFBrokenNetworkLog::AddNewLog(json);
    // Emptied once stored, so that TimeSend does not post the same text as well.
    json.clear();
  };
  keep(s.sendJson);
  keep(s.waitJson);
  if (!withRequestsInFlight) return;
  // Their answers can no longer arrive: the records wait in the offline queue instead.
  auto flights = std::move(s.flights);
  // A moved-from map has no guaranteed content; clearing it makes sure a late handler finds no
  // entry.
  s.flights.clear();
  for (auto& [id, flight] : flights) keep(flight.json);
}

void QuillfenHelper::CheckResend(const std::string& url, const std::string& envelope, const std::string& json,
                                 bool needServerCallBack, int sendNum) {
  // With RESEND_NUM at 2, the first post (sendNum 0) compares 1 with 1 and is repeated; the repeat
  // (sendNum 1) compares 2 with 1 and stops. The envelope is reused unchanged, sequence numbers
  // included.
  if (sendNum + 1 > RESEND_NUM - 1) {
    if (needServerCallBack) ResetSend();
    engine::Log::Info("Stop QF Resend");
    return;
  }
  Post(url, envelope, json, needServerCallBack, sendNum + 1);
  engine::Log::Info("QF Resend");
}

void QuillfenHelper::ResetSend() {
  Statics& s = S();
  if (QuillfenHelper* client = s.instance.get()) client->IsSending = false;
  // Discards the finished batch, whether it was accepted or given up, and opens the waiting one.
  s.sendJson = std::move(s.waitJson);
  s.waitJson.clear();
}

void QuillfenHelper::TimeSend() {
  Statics& s = S();
  QuillfenHelper* client = s.instance.get();
  // Only one batch is out at a time; an empty one is not posted.
  if (!client || client->IsSending || s.sendJson.empty()) return;
  client->CostTime = 0;
  // Marked before sending: a request that ends at once (offline) resets it inside DoSend.
  client->IsSending = true;
  // A copy, because a post that ends at once runs ResetSend, which changes sendJson while Post
  // still reads its argument.
  const std::string batch = s.sendJson;
  DoSend(batch, true);
}

void QuillfenHelper::ResendTrackQFEvent(const std::string& json) {
  engine::Log::Info("<color=#00FF00>RESEND-TRACK-QF-EVENT:</color>\n" + json);
  // The offline queue calls this for stored records; they go outside the batch, so the queue is
  // not released by them.
  DoSend(json, false);
}

std::string QuillfenHelper::DomesticActiveQuery() {
  auto& native = BRISEL::BZNative::Instance();
  // Leaves the bare version: "Android 13" becomes "13".
  const std::string os = engine::Strings::ReplaceAll(native.GetDeviceOSFullname(), "Android ", "");
  return S().appId + "?id=" + Escape(native.GetDeviceUID()) + "&network=" + Escape(native.GetChannelName()) +
         "&country=CN" + "&deviceName=" + Escape(native.GetLodestarBIStyleDeviceType()) + "&osName=android" +
         "&osVersion=" + Escape(os);
}

void QuillfenHelper::TrackDomesticActiveUser() {
  const std::string q = DomesticActiveQuery();
  const std::string& base = S().installUrl;
  engine::Log::Info("Domestic Install Request URL : " + base + q);
  if (base.empty()) {
    engine::Log::Info("QF Get Method Error is no install server is configured");
    return;
  }
  // Not entered among the flights, so neither the expiry check nor the resend applies to the ping;
  // its outcome is only logged.
  auto request = engine::WebRequest::Get(base + q);
  request->SetRequestHeader("sign", Sign(q));
  request->SetTimeout(TIME_OUT);
  request->OnComplete([](engine::WebRequest& r) {
    if (r.result() == engine::WebRequestResult::Success)
      engine::Log::Info("QF Get Method succeeds.");
    else
      engine::Log::Info("QF Get Method Error is " + r.error());
  });
  request->Send();
}

// ---------------------------------------------------------------- the client component

void QuillfenHelper::Awake() {
  Statics& s = S();
  // A second component leaves the first in charge and sets up nothing.
  if (s.instance) return;
  // Set before any event is tracked below, since Route refuses events without an instance.
  s.instance = this;
  gameObject().DontDestroyOnLoad();
  sessionStartTime = DateTime::NowLocalMillis();
  // Has to be ready before the first event, which may be stored there when there is no network.
  QFBrokenNetworkLog::Init(&transform(), &QuillfenHelper::ResendTrackQFEvent);
  // Reset before the routine starts; doing it afterwards could undo a readiness already found.
  IsAdSdkInited = false;
  CachedEventsOnStart.clear();
  StartRoutine(CheckAdSdkInited());
  if (engine::Prefs::GetInt(kInstallKey, 0) == 0) {
    AbTest::InstallInit();
    AbTest::LoginInit();
    // Saved before the install event is tracked, so a crash in between loses the install report
    // rather than sending it twice.
    engine::Prefs::SetInt(kInstallKey, 1);
    engine::Prefs::Save();
    auto& native = BRISEL::BZNative::Instance();
    TrackJust("$install", {native.GetLodestarBIStyleDeviceType(), native.GetDeviceOSFullname(), 0, LocalTimeZoneName()});
    TrackDomesticActiveUser();
  }
  AbTest::LoginInit();
  InvokeRepeating("SecondTick", 1.0f, 1.0f);
}

engine::Routine QuillfenHelper::CheckAdSdkInited() {
  for (;;) {
    if (Common::IsAdSdkInitialized()) {
      // From here on new events skip the held list, so they can arrive before older ones; the time
      // and sequence number still give the order.
      IsAdSdkInited = true;
      Invoke("SendCachedEventsOnStart", 1.0f);
      co_return;
    }
    co_await engine::Seconds(1.0f);
  }
}

void QuillfenHelper::SendCachedEventsOnStart() {
  engine::Log::Info("发送缓存事件，事件计数：" + std::to_string(CachedEventsOnStart.size()));
  std::vector<std::string> held;
  // Takes the list away before anything is sent, so no record can be sent from it twice.
  held.swap(CachedEventsOnStart);
  const std::string member = "\"$conf_version\":\"";
  for (std::string& record : held) {
    // Cannot match inside a parameter, because quotes in a JSON string are written with a
    // backslash.
    const std::size_t at = record.find(member);
    if (at != std::string::npos) {
      const std::size_t from = at + member.size();
      // Accepts exactly four characters and a closing quote, with the size checked before the
      // index is used. "1203" may pass; "12034" does not.
      bool four = from + 5 <= record.size() && record[from + 4] == '"';
      // The cast is needed because isdigit is undefined for negative values.
      for (std::size_t i = 0; four && i < 4; ++i) four = std::isdigit(static_cast<unsigned char>(record[from + i])) != 0;
      if (four) {
        // The record was built before the SDK was ready, so its version is looked up again; the
        // new text may have another length.
        record.replace(from, 4, GetConfVersion());
        engine::Log::Info("Replace Conf Version");
      }
    }
    if (Reachable()) {
      DoSend(record, false);
    } else {
      engine::Log::Info("缓存事件发送时网络异常");
      QFBrokenNetworkLog::AddNewLog(record);
    }
  }
}

void QuillfenHelper::Update() {
  // Runs first, so a batch that has timed out frees the queue in this same frame.
  ExpireRequests();
  // The gap grows only while records wait and no batch is out. At 0.5 s a frame, a count starting
  // from 0 reaches the 2 s on the fourth such frame.
  if (IsSending || S().sendJson.empty()) return;
  CostTime += engine::Time::unscaledDeltaTime();
  if (CostTime >= SEND_GAP_TIME) TimeSend();
}

void QuillfenHelper::OnApplicationFocus(bool focused) {
  if (focused)
    OnResume();
  else
    OnPause();
}

void QuillfenHelper::OnPause() {
  // Sends the open batch without waiting for the gap, as frames may stop now.
  TimeSend();
  TrackJust("background", {SecondsSince(sessionStartTime)});
  backTime().StartRecord();
  // Kept as Unix seconds in text form; OnResume measures the absence from it.
  engine::Prefs::SetString(kSessionOverKey, std::to_string(ConvertToUnixTimestamp(DateTime::NowLocalMillis())));
  const std::int64_t seconds = static_cast<std::int64_t>(std::floor(SecondsSince(sessionStartTime)));
  // A session under one second, such as 0.8 s, floors to 0 and sends no "$session", though
  // "background" has gone out.
  if (seconds > 0) TrackJust("$session", {seconds, engine::Prefs::GetInt(kSessionIndexKey, 0)});
}

void QuillfenHelper::OnResume() {
  Statics& s = S();
  const int n = resumeNoticeCount;
  const std::int64_t now = DateTime::NowLocalMillis();
  // The counter starts at 1. If the start-up trigger comes at 0 ms and the focus notice at 300 ms,
  // the second is swallowed; at 2500 ms it would send its own "$login".
  if (n == 1) {
    s.firstResumeNoticeTime = now;
  } else if (n == 2 && now - s.firstResumeNoticeTime < 2000) {
    // The start-up's trigger and the platform's first focus notice start one session.
    resumeNoticeCount = n + 1;
    return;
  }
  resumeNoticeCount = n + 1;
  TrackJust("$login", {});
  sessionStartTime = now;
  backTime().RecordTime();
  std::int64_t over = 0;
  try {
    over = std::stoll(engine::Prefs::GetString(kSessionOverKey, "0"));
  } catch (...) {
    // An unreadable time counts as 0, which makes the absence long and so starts a new session
    // index.
    over = 0;
  }
  const std::int64_t d = ConvertToUnixTimestamp(sessionStartTime) - over;
  // An absence of 60 s keeps the index and 61 s raises it. A negative one, after the clock was set
  // back, raises it too.
  if (d < 0 || d > SESSION_INTERUPTION_THRESHOLD) {
    engine::Prefs::SetInt(kSessionIndexKey, engine::Prefs::GetInt(kSessionIndexKey, 0) + 1);
    engine::Prefs::Save();
  }
}

// Ends the session in the last second of the local day and opens another at midnight, so that
// playing time is counted to the day it belongs to.
void QuillfenHelper::SecondTick() {
  const DateTime now = DateTime::Now();
  if (now.hour == 23 && now.minute == 59 && now.second == 59) {
    TrackJust("background", {SecondsSince(sessionStartTime)});
    TrackJust("$session", {static_cast<std::int64_t>(std::floor(SecondsSince(sessionStartTime))),
                           engine::Prefs::GetInt(kSessionIndexKey, 0)});
  } else if (now.hour == 0 && now.minute == 0 && now.second == 0) {
    TrackJust("$login", {});
    ServiceHost::Current().SetLogin();
    // Without a new start the next "$session" would include the time already reported before
    // midnight.
    sessionStartTime = DateTime::NowLocalMillis();
    engine::Prefs::SetInt(kSessionIndexKey, engine::Prefs::GetInt(kSessionIndexKey, 0) + 1);
    engine::Prefs::Save();
  }
}

void QuillfenHelper::OnApplicationPause(bool paused) {
  // The app may not come back: what is not sent yet waits in the offline queue.
  if (paused) KeepUnsentForNextLaunch(false);
}

void QuillfenHelper::OnDestroy() {
  // A component that Awake turned away must not store the records or clear the working client's
  // state.
  if (S().instance.get() != this) return;
  // Quitting: the batch and every unanswered post go to the offline queue (still alive here:
  // it is this object's child and goes after it).
  KeepUnsentForNextLaunch(true);
  IsSending = false;
  // Cleared last; from then on Route finds no client and only logs a warning.
  S().instance = nullptr;
}
