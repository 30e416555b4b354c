/*
 * Answers platform questions for a web build by passing numbered actions and text to the page's
 * connection, or locally where nothing has to be asked. The constructor asks for the platform name
 * once, and the shared name it fills in later shapes the channel name. The device id comes from
 * the preferences, not from the page. Several overrides do nothing or return empty text.
 */
#include "native/BZNative_H5.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Strings.h"
#include "native/NativePlugin.h"

namespace BRISEL {

namespace {
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

std::string& BZNative_H5::WebGL_Platform() {
  struct Platform {
    std::string name = "browser";
  };
  static PerRun<Platform> platform;
  return platform->name;
}

BZNative_H5::BZNative_H5(std::shared_ptr<NativePlugin> connection) : connection_(std::move(connection)) {
  // connection_ is already set at this point, and the call runs this class's own
  // CallAction_Retstr, since a virtual call inside a constructor does not reach a derived
  // override. An empty answer or "0" leaves the present name as it is.
  const std::string answer = CallAction_Retstr(NativeAction::GetWebPlatform, "");
  if (!answer.empty() && answer != "0") WebGL_Platform() = engine::Strings::ToLower(answer);
}

void BZNative_H5::SetBriselNativeAndroidVersion(int) {}

void BZNative_H5::CallAction_Void(int action, const std::string& param) {
  if (connection_) connection_->CallActionVoid(action, param);
}

void BZNative_H5::CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) {
  engine::Log::Info("CallAction_Void_Callback: " + std::to_string(action) + ", param:" + param);
  callback_ = callback;
  last_callback_delegate = std::move(callback);
  if (connection_) connection_->CallActionVoidCallback(action, tag, param);
}

std::string BZNative_H5::CallAction_Retstr(int action, const std::string& param) {
  return connection_ ? connection_->CallActionRetstring(action, param) : std::string(kUnknownAnswer);
}

void BZNative_H5::FirstTimeRating(const std::string&, const std::string&, const std::string&) {}

std::string BZNative_H5::GetChannelName() {
  const std::string& platform = WebGL_Platform();
  // A page that reports "Portal" is stored as "portal" and gives "PORTAL_H5"; the default
  // "browser" gives "BRISEL_H5".
  if (platform.empty() || platform == "browser") return "BRISEL_H5";
  return Upper(platform) + "_H5";
}

std::string BZNative_H5::GetLodestarBIStyleDeviceType() { return std::string(); }

std::string BZNative_H5::GetDeviceOSFullname() { return std::string(); }

std::string BZNative_H5::GetDeviceUID() {
  std::string id = engine::Prefs::GetString("H5_DEVICE_ID", "");
  // Saving at once lets the next run find the same id; while the entry exists, no other id is
  // made.
  if (id.empty()) {
    id = NewGuid();
    engine::Prefs::SetString("H5_DEVICE_ID", id);
    engine::Prefs::Save();
  }
  return id;
}

void BZNative_H5::AddLocalNotification(const std::string&, long, bool, const std::string&) {}

bool BZNative_H5::IsRewardedVideoReady(const std::string& key) { return CallAction_Retstr(NativeAction::IsRewardedVideoReady, key) == "1"; }

void BZNative_H5::ShowRewardedVideo(const std::string& key, bool resetItemLocked) {
  PlayRewardedVideo(key, resetItemLocked, false);
}

std::string BZNative_H5::NewGuid() {
  std::random_device device;
  std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t hi = rng(), lo = rng();
  // Version 4 and the standard variant, as random identifiers are marked.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // hi supplies groups of 32, 16 and 16 bits, lo groups of 16 and 48. The masks above make the
  // third group start with 4 and the fourth with 8, 9, a or b. The buffer holds 32 digits, 4
  // hyphens and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace BRISEL
