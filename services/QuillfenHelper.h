#pragma once
// The partner tracking client's entry points, for now the start-up: Init keeps the app id and key
// and forms the event URL; TriggerAppStartEvent marks the launch. Events are queued as records of
// a name and its parameters; batching, sessions and the wire format join with the tracking client.
#include <string>
#include <variant>
#include <vector>

class QuillfenHelper {
 public:
  // How a level was entered (first parameter of "sceneStart").
  enum LevelStartType : int { None = 0, FirstIn = 1, LevelSelectNoRV = 2, LevelselectRV = 3 };
  enum GameState : int { OutTheGame = 0, InTheGame = 1 };
  // Why an ad was not shown or not finished; sent as its name, "" for None.
  enum class AdsFailReason : int { None = 0, NetworkNotReachable = 1, NotReady = 2, UserCancel = 3, Timeout = 4, Cooldown = 5 };

  using Value = std::variant<int, float, std::string>;
  struct Record {
    std::string name;
    std::vector<Value> param;
  };

  // First call only.
  static void Init(const std::string& appId, const std::string& appKey);
  static void TriggerAppStartEvent();

  static bool IsInited();
  static bool AppStartTriggered();
  static const std::string& AppID();
  static const std::string& QF_URL();
  // Only for signing requests; never written to a request or a log line.
  static const std::string& AppKey();

  // Queues an event for the next batch; more than nine parameters are refused with a warning.
  static void Track(const std::string& name, std::vector<Value> param = {});
  // The player is inside a level from LevelOpen until LevelClose.
  static void LevelOpen();
  static void LevelClose();
  static GameState gamestate();
  // Notes whether the player is inside a level as an ad request begins.
  static void SetAdsGameState();
  static GameState playAdsGameState();
  // An ad event: the action, the placement number, the fail reason's name and the connection.
  static void TrackADS(const std::string& eventName, int actionID, int originID,
                       AdsFailReason failed = AdsFailReason::None);
  static std::string AdsFailReasonName(AdsFailReason reason);
  // "sceneStart" and "sceneEnd".
  static void LevelStart(LevelStartType type, const std::string& vacuumData, const std::string& playerData,
                         const std::string& droneData, const std::string& petData);
  static void LevelEnd(float totalTime, float levelRatio, int cleanTimes, int sellTimes, int upgradeTimes,
                       const std::string& vacuumData, const std::string& playerData, const std::string& droneData,
                       const std::string& petData);
  // The records queued and not yet sent, oldest first.
  static const std::vector<Record>& PendingRecords();
};
