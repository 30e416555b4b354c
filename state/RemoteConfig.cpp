/*
 * Looks a key up among the stored preferences first and then among the packaged defaults, which
 * are parsed on first use and shared by the readers. The number readers go through the same text
 * lookup, then parse the result and may turn to the default a second time. Nothing here waits for
 * the fetch or asks IsInited(), so a key read before its value is stored yields the default.
 */
#include "state/RemoteConfig.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/FileHelper.h"
#include "base/PerRun.h"
#include "base/PlistReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Strings.h"

namespace {

bool ParseInt(const std::string& text, int& out) { return engine::Strings::ParseWhole(engine::Strings::Trim(text), out); }

// The number must fill the whole trimmed text and be finite: "1.5" is read, while "1.5x", "inf"
// and an empty text are refused. A refused text may still have changed `out`.
bool ParseFloat(const std::string& text, float& out) {
  const std::string_view t = engine::Strings::Trim(text);
  if (t.empty()) return false;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}

// A preference that is missing and one stored as an empty text look the same to the callers, and
// both lead to the default.
std::string RemoteText(const std::string& key) {
  return engine::Prefs::GetString(std::string(RemoteConfig::prefPrefix) + key, "");
}

}  // namespace

bool RemoteConfig::IsInited() { return engine::Prefs::GetInt(remoteConfigInitKey, 0) == 1; }

std::map<std::string, std::string> RemoteConfig::ParseDefaults(const std::string& plistText) {
  std::map<std::string, std::string> out;
  if (plistText.empty()) return out;
  auto root = PlistReader::Parse(plistText);
  if (!root || !root->is_array()) {
    engine::Log::Error(std::string("RemoteConfig: ") + localConfigFile + " is not an array of dictionaries");
    return out;
  }
  for (const auto& item : *root) {
    if (!item.is_object()) continue;
    auto id = item.find("ConfigId");
    auto value = item.find("DefaultValue");
    if (id == item.end() || value == item.end() || !id->is_string()) continue;
    std::string text;
    // Strings and whole numbers are kept as text, so 5 becomes "5"; an entry with another kind of
    // value, such as a real or a boolean, is skipped.
    if (value->is_string())
      text = value->get<std::string>();
    else if (value->is_number_integer())
      text = std::to_string(value->get<std::int64_t>());
    else
      continue;
    // A repeated key: the later entry wins.
    out[id->get<std::string>()] = text;
  }
  return out;
}

const std::map<std::string, std::string>& RemoteConfig::defaultValueDict() {
  struct Defaults {
    bool loaded = false;
    std::map<std::string, std::string> values;
  };
  static PerRun<Defaults> defaults;
  Defaults& d = *defaults;
  if (!d.loaded) {
    // Set before the read, so a missing or malformed file is not read again on each lookup.
    d.loaded = true;
    d.values = ParseDefaults(FileHelper::ReadStreamingAssetsFileAllText(localConfigFile));
  }
  return d.values;
}

std::optional<std::string> RemoteConfig::GetRemoteConfigValue(const std::string& key) {
  const auto& defaults = defaultValueDict();
  const std::string remote = RemoteText(key);
  if (!remote.empty()) {
    engine::Log::Info("RemoteConfig remote value found, key: " + key + " value: " + remote);
    return remote;
  }
  auto it = defaults.find(key);
  if (it != defaults.end()) {
    engine::Log::Info("RemoteConfig local value found, key: " + key + " value: " + it->second);
    return it->second;
  }
  engine::Log::Info("RemoteConfig key not found: " + key);
  return std::nullopt;
}

template <class N>
N RemoteConfig::ReadNumber(const std::string& key, bool (*parse)(const std::string&, N&)) {
  auto value = GetRemoteConfigValue(key);
  if (!value) return N{};
  N n{};
  if (parse(*value, n)) return n;
  engine::Log::Warning("RemoteConfig value of " + key + " is not a number: '" + *value + "'");
  // A bad remote value counts as absent: the packaged default stands in.
  const auto& defaults = defaultValueDict();
  auto it = defaults.find(key);
  // The default is worth a second try only when the refused text was the remote one; with no
  // remote text the default itself has just failed. A remote "abc" over a default "5" gives 5.
  if (!RemoteText(key).empty() && it != defaults.end() && parse(it->second, n)) return n;
  // Zero rather than n, since a refused parse can leave a partial number such as 1.5 from "1.5x"
  // in it.
  return N{};
}

int RemoteConfig::GetRemoteConfigIntValue(const std::string& key) { return ReadNumber<int>(key, &ParseInt); }

float RemoteConfig::GetRemoteConfigFloatValue(const std::string& key) { return ReadNumber<float>(key, &ParseFloat); }
