#pragma once
// One error report of the error-log service: twenty text members, written as one JSON object in
// this order.
#include <string>

class ExceptionHandlerData {
 public:
  std::string udid, appId, deviceType, channel, version, confVersion, logType, logContent, deviceModel, osVersion,
      localTime, localTimeZone, v1, v2, v3, v4, v5, v6, v7, v8;

  // The report of one log entry of kind `type` (0 error, 1 assertion, 4 exception).
  static ExceptionHandlerData Packages(int type, const std::string& exceptionMessage, const std::string& stackTrace);
  std::string ToJson() const;
  // The local offset as the service expects it ("GMT+08:00" padded to its field, see the source).
  static std::string TimeZoneText(int offsetMinutes);
};
