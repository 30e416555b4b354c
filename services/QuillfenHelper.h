#pragma once
// The partner tracking client's entry points, for now the start-up: Init keeps the app id and key
// and forms the event URL; TriggerAppStartEvent marks the launch. Batching, sessions and the wire
// format join with the tracking client.
#include <string>
#include <vector>

class QuillfenHelper {
 public:
  // First call only.
  static void Init(const std::string& appId, const std::string& appKey);
  static void TriggerAppStartEvent();

  // A tracking event with up to nine text parameters. Sending joins with the tracking client.
  static void Track(const std::string& eventName, const std::vector<std::string>& params = {});
  // The player counts as outside a level from now on.
  static void LevelClose();
  static bool IsInLevel();

  static bool IsInited();
  static bool AppStartTriggered();
  static const std::string& AppID();
  static const std::string& QF_URL();
  // Only for signing requests; never written to a request or a log line.
  static const std::string& AppKey();
};
