#pragma once
// The client of the partner's tracking service. Each game event becomes one JSON record; records
// are sent in signed JSON batches every 2 s of idle frames (or at once, for TrackJust), held in
// memory until the ad SDK reports ready, and kept in the offline queue while there is no network
// or when the app is paused or quits before they went out.
// It also counts sessions ("$login", "background", "$session") and, at the first launch, sends
// the install record and the install ping. Requests run on the frame loop and never block it;
// failures are logged and the batch is dropped (a time-out or a 5xx answer gets one resend; a
// time-out frees the batch queue at once).
//
// The client is one persistent component made by Init; every entry point is static.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/ApplicationVersion.h"
#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/TimeRecord.h"

class QuillfenHelper : public engine::Behaviour {
  NZ_COMPONENT(QuillfenHelper, engine::Behaviour)

 public:
  // How a level was entered (first parameter of "sceneStart").
  enum LevelStartType : int { None = 0, FirstIn = 1, LevelSelectNoRV = 2, LevelselectRV = 3 };
  enum GameState : int { InTheGame = 0, OutTheGame = 1 };
  // The reason of an ad event, sent as its name ("" for None).
  enum class AdsFailReason : int { None = 0, NetworkNotReachable = 1, NotReady = 2, UserCancel = 3, Timeout = 4, Cooldown = 5 };

  using Value = std::variant<int, std::int64_t, float, double, std::string>;
  struct Record {
    std::string name;
    std::vector<Value> param;
  };

  static constexpr const char* APP_VERSION = kApplicationVersion;
  static constexpr int TIME_OUT = 40;
  static constexpr int RESEND_NUM = 2;
  static constexpr float SEND_GAP_TIME = 2.0f;
  static constexpr int SESSION_INTERUPTION_THRESHOLD = 60;
  static constexpr int kMaxParams = 9;

  // First call only: keeps the id and the key and makes the client object "__Quillfen__Helper__".
  // The service's host comes from the setting "Quillfen Setting"; without one nothing is posted.
  static void Init(const std::string& appId, const std::string& appKey);
  static bool IsInited();
  // The start-up's app-start event: runs the resume handler once.
  static void TriggerAppStartEvent();
  static bool AppStartTriggered();
  static QuillfenHelper* Instance();

  static const std::string& AppID();
  // Only for signing requests; never written to a request or a log line.
  static const std::string& AppKey();
  // The URL events are posted to (empty when no host is configured).
  static const std::string& QF_URL();
  static const std::string& DOMESTIC_ACTIVE_URL();

  // An event for the next batch / sent at once in a batch of its own; at most nine parameters.
  static void Track(const std::string& name, std::vector<Value> param = {});
  static void TrackJust(const std::string& name, std::vector<Value> param = {});
  // Tracking is allowed unless an EU player has not allowed analytics.
  static bool IsQuillfenEnabled();

  static void LevelOpen();
  static void LevelClose();
  static GameState gamestate();
  // Keeps the level state at the start of an ad request for the ad events' level number.
  static void SetAdsGameState();
  static GameState playAdsGameState();

  // The event catalogue's composite senders.
  static void TrackADS(const std::string& eventName, int actionID, int originID,
                       AdsFailReason failed = AdsFailReason::None);
  // The reason's name; "" for None.
  static std::string AdsFailReasonName(AdsFailReason reason);
  static void LevelStart(LevelStartType type, const std::string& vacuumData, const std::string& playerData,
                         const std::string& droneData, const std::string& petData);
  static void LevelEnd(float totalTime, float levelRatio, int cleanTimes, int sellTimes, int upgradeTimes,
                       const std::string& vacuumData, const std::string& playerData, const std::string& droneData,
                       const std::string& petData);
  static void TrackDeviceInfo();
  // Supported texture format values as runs: "4-2|A" for 4, 5 and 10 (hexadecimal start, and the
  // run's length when longer than one).
  static std::string TextureFormatRuns(std::vector<int> supported);

  // --- the wire format
  static std::string GetConfVersion();
  // The next sequence number (1 to 1000000, then 1 again), kept in "QuillfenSeq".
  static std::int64_t GetSeq();
  // One record as JSON text (members in the wire order, every text a JSON string).
  static std::string ToJson(const std::string& action, const std::vector<Value>& param);
  // The level member of a record: level index + 1001 followed by its play count.
  static std::int64_t QuillfenHelperLevel(const std::string& action);
  // "GMT+08:00" for the current local offset.
  static std::string GetLocalTimeZone();
  static std::string TimeZoneText(int offsetMinutes);
  // The envelope around records joined by ",".
  static std::string Envelope(const std::string& json);
  // Lower-case hex MD5 of the text followed by the app key.
  static std::string Sign(const std::string& text);
  // A parameter's plain text.
  static std::string ValueText(const Value& value);
  static std::string ReachabilityName();
  // The install ping's query text (begins with the app id).
  static std::string DomesticActiveQuery();

  static std::int64_t ConvertToUnixTimestamp(std::int64_t localMillis);
  // Seconds since 1970-01-01 00:00 UTC as a UTC calendar date; a value that is not a number gives
  // 1970-01-01 and one beyond years 1 to 9999 is held to them.
  static DateTime ConvertFromUnixTimestamp(double seconds);
  static bool CheckDateChange(std::int64_t localMillisA, std::int64_t localMillisB);

  // --- sending
  static void DoSend(const std::string& json, bool needServerCallBack);
  static void Post(const std::string& url, const std::string& envelope, const std::string& json,
                   bool needServerCallBack, int sendNum = 0);
  static void CheckResend(const std::string& url, const std::string& envelope, const std::string& json,
                          bool needServerCallBack, int sendNum);
  static void ResetSend();
  static void TimeSend();
  static void TrackDomesticActiveUser();
  static void ResendTrackQFEvent(const std::string& json);

  // --- state, read by the windows and tests
  static const std::string& SEND_JSON();
  static const std::string& WAIT_JSON();
  // Every event the game asked to track in this run (past the parameter guard), oldest first,
  // whatever became of it; the callers' checks read it.
  static const std::vector<Record>& PendingRecords();

  bool IsSending = false;
  float CostTime = 0;
  bool IsAdSdkInited = false;
  std::vector<std::string> CachedEventsOnStart;
  int resumeNoticeCount = 1;
  std::int64_t sessionStartTime = 0;  // local milliseconds

  static TimeRecord& gameTime();
  static TimeRecord& backTime();
  static TimeRecord& VideoTime();

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void OnPause();
  void OnResume();
  void SecondTick();
  void SendCachedEventsOnStart();

 private:
  static void Route(const std::string& name, std::vector<Value> param, bool immediate);
  // Posts unanswered for TIME_OUT seconds of the engine's real time end as timed out.
  static void ExpireRequests();
  // The open and waiting batches (and, when quitting, the records of unanswered posts) go to the
  // offline queue.
  static void KeepUnsentForNextLaunch(bool withRequestsInFlight);
  engine::Routine CheckAdSdkInited();
};
