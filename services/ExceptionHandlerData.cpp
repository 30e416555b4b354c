/*
 * Gathers device, app and time details around one log entry and writes them as compact JSON.
 * Packages fills the record, with TimeZoneText for the offset, and ToJson serialises it; the
 * caller signs and posts that text. Members left unset still appear, as empty strings.
 */
#include "services/ExceptionHandlerData.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"
#include "engine/core/Time.h"
#include "native/BZNative.h"
#include "services/AbTest.h"
#include "services/AppInfo.h"
#include "services/ExceptionHandlerSetting.h"

ExceptionHandlerData ExceptionHandlerData::Packages(int type, const std::string& exceptionMessage,
                                                    const std::string& stackTrace) {
  auto& native = BRISEL::BZNative::Instance();
  const ExceptionHandlerSetting* setting = ExceptionHandlerSetting::Instance();
  ExceptionHandlerData d;
  d.udid = native.GetDeviceUID();
  d.appId = setting ? setting->m_AppId : std::string();
  d.deviceType = "Android";
  d.channel = native.GetChannelName();
  d.version = AppInfo::Version();
  // Needs d.version from the line above: outside an open A/B test the configuration version is the
  // compact form of the app version.
  d.confVersion = AbTest::IsOpenABTest() ? AbTest::confVersion() : AppInfo::CompactVersion(d.version);
  d.logType = "crash";
  d.logContent = stackTrace;
  d.deviceModel = AppInfo::DeviceModel();
  d.osVersion = AppInfo::OperatingSystem();
  const DateTime now = DateTime::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  d.localTime = buf;
  d.localTimeZone = TimeZoneText(engine::Time::UtcOffsetMinutes());
  // logType is "crash" for every kind of entry, so v1 is what tells an error from an assertion or
  // exception.
  d.v1 = std::to_string(type);
  d.v2 = exceptionMessage;
  return d;
}

std::string ExceptionHandlerData::TimeZoneText(int offsetMinutes) {
  const int a = std::abs(offsetMinutes);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d:%02d:00", offsetMinutes < 0 ? "-" : "", a / 60, a % 60);
  std::string text = buf;
  text.resize(30, ' ');
  const std::string what = ":00:00";
  // Whole hours lose their seconds: 480 gives "08:00:00", cut to "08:00", and the result is
  // "GMT+08:00" plus 22 spaces. An offset of -330 has no ":00:00" and stays "GMT-05:30:00" plus 21
  // spaces. Padding comes before the cut, so whole hours end up three characters shorter.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 3)) text.replace(at, what.size(), ":00");
  return (text.find('-') != std::string::npos ? "GMT" : "GMT+") + text;
}

std::string ExceptionHandlerData::ToJson() const {
  // The ordered type keeps the insertion order; the default json type would sort the names.
  nlohmann::ordered_json j;
  const std::pair<const char*, const std::string*> members[] = {
      {"udid", &udid},         {"appId", &appId},       {"deviceType", &deviceType},
      {"channel", &channel},   {"version", &version},   {"confVersion", &confVersion},
      {"logType", &logType},   {"logContent", &logContent}, {"deviceModel", &deviceModel},
      {"osVersion", &osVersion}, {"localTime", &localTime}, {"localTimeZone", &localTimeZone},
      {"v1", &v1}, {"v2", &v2}, {"v3", &v3}, {"v4", &v4}, {"v5", &v5}, {"v6", &v6}, {"v7", &v7}, {"v8", &v8}};
  for (const auto& [name, value] : members) j[name] = *value;
  // Invalid UTF-8 in a message is replaced rather than refused.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
