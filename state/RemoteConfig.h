#pragma once
// Remote configuration values: the native side stores each fetched value as the text preference
// "rmtcfg_" + key and then sets "rmtcfg_inited" to 1; packaged defaults come from
// "store/remoteconfig.plist" (an array of dictionaries with "ConfigId" and "DefaultValue").
//
// Reading is lenient: a missing or malformed defaults file means no defaults, a repeated
// "ConfigId" keeps the last value, and a value that is not a number counts as absent for the
// number readers (the packaged default stands in for a bad remote value, else 0).
#include <map>
#include <optional>
#include <string>

class RemoteConfig {
 public:
  static constexpr const char* localConfigFile = "store/remoteconfig.plist";
  static constexpr const char* prefPrefix = "rmtcfg_";
  static constexpr const char* remoteConfigInitKey = "rmtcfg_inited";

  static bool IsInited();
  // The remote text when not empty, else the packaged default, else nothing.
  static std::optional<std::string> GetRemoteConfigValue(const std::string& key);
  static int GetRemoteConfigIntValue(const std::string& key);
  static float GetRemoteConfigFloatValue(const std::string& key);

  // The packaged defaults, read once per run.
  static const std::map<std::string, std::string>& defaultValueDict();
  // The defaults held by a property list text (empty when it is not an array of dictionaries).
  static std::map<std::string, std::string> ParseDefaults(const std::string& plistText);

 private:
  template <class N>
  static N ReadNumber(const std::string& key, bool (*parse)(const std::string&, N&));
};
