/*
 * Translates the game's platform requests into numbered actions on a connection handed over at
 * construction. The other overrides go through the three CallAction methods, which are the one
 * place where a null connection is checked. Text answers come back directly, while a callback is
 * parked in last_callback_delegate. The channel name is fixed and needs no connection.
 */
#include "native/BZNative_IOS.h"

#include <filesystem>

#include "engine/core/Resources.h"
#include "native/NativePlugin.h"

namespace BRISEL {

BZNative_IOS::BZNative_IOS(std::shared_ptr<NativePlugin> connection) : connection_(std::move(connection)) {}

void BZNative_IOS::CallAction_Void(int action, const std::string& param) {
  if (connection_) connection_->CallActionVoid(action, param);
}

void BZNative_IOS::CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) {
  // There is one slot for the pending callback, so a later call replaces an earlier one. It is
  // filled before the action is sent, so that a reply arriving during the call already finds it.
  last_callback_delegate = std::move(callback);
  if (connection_) connection_->CallActionVoidCallback(action, tag, param);
}

std::string BZNative_IOS::CallAction_Retstr(int action, const std::string& param) {
  return connection_ ? connection_->CallActionRetstring(action, param) : std::string(kUnknownAnswer);
}

// The handshake belongs to the other platform's plugin.
void BZNative_IOS::SetBriselNativeAndroidVersion(int) {}

void BZNative_IOS::OpenURL(const std::string& url, bool openInApp) { CallAction_Void(NativeAction::OpenUrl, OpenUrlParam(url, openInApp)); }

void BZNative_IOS::ShowMessageBox(const std::string& text) { CallAction_Void_Callback(NativeAction::ShowMessageBox, -1, text, nullptr); }

void BZNative_IOS::FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) {
  CallAction_Void(NativeAction::FirstTimeRating, title + "," + msg + "," + rateUrl);
}

std::string BZNative_IOS::GetChannelName() { return "APP_STORE"; }

std::string BZNative_IOS::GetLodestarBIStyleDeviceType() { return CallAction_Retstr(NativeAction::GetDeviceModel, ""); }

std::string BZNative_IOS::GetDeviceOSFullname() { return CallAction_Retstr(NativeAction::GetDeviceOsFullname, ""); }

std::string BZNative_IOS::GetDeviceUID() {
  // The substitute id is asked for only when the first answer is empty. Without a connection the
  // first answer is kUnknownAnswer, which is not empty and is returned as the id.
  std::string id = CallAction_Retstr(NativeAction::GetDeviceUid, "");
  if (id.empty()) id = CallAction_Retstr(NativeAction::GetSubstituteDeviceUid, "");
  return id;
}

void BZNative_IOS::AddLocalNotification(const std::string& text, long seconds, bool clearAll, const std::string& sound) {
  // The sound plays only when it ships beside the data folder; otherwise the system sound is used.
  std::string shipped;
  if (!sound.empty()) {
    std::error_code ec;
    // The overload with an error code yields false on a failed lookup instead of throwing, so an
    // unreadable path simply leaves shipped empty.
    if (std::filesystem::is_regular_file(engine::Resources::contentRoot() + "/../" + sound, ec)) shipped = sound;
  }
  CallAction_Void(NativeAction::AddLocalNotification, NotificationText(text, seconds, clearAll, shipped));
}

// Only the exact text "1" means ready; the answer given without a connection reads as not ready.
bool BZNative_IOS::IsRewardedVideoReady(const std::string& key) { return CallAction_Retstr(NativeAction::IsRewardedVideoReady, key) == "1"; }

void BZNative_IOS::ShowRewardedVideo(const std::string& key, bool resetItemLocked) {
  PlayRewardedVideo(key, resetItemLocked, true);
}

void BZNative_IOS::SetGDPRAdsConsent(bool consent) { CallAction_Void(NativeAction::SetGdprAdsConsent, consent ? "1" : "0"); }

GDPRConsentStatus BZNative_IOS::GetGDPRAdsConsent() { return ConsentOfAnswer(CallAction_Retstr(NativeAction::GetGdprAdsConsent, "")); }

void BZNative_IOS::PlayUIImpactFeedback(int type) {
  CallAction_Void(NativeAction::PlayImpactFeedback, std::to_string(type));
}

}  // namespace BRISEL
