/*
 * Sends the game's platform requests as numbered actions to whichever NativePlugin is current. The
 * three CallAction methods look the plugin up anew on every call, so one installed later is picked
 * up without rebuilding this object. The remaining overrides build a text parameter, call one of
 * those three and interpret the answer. With no plugin present, actions are dropped and text
 * answers are empty.
 */
#include "native/BZNative_Plugin.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "native/NativePlugin.h"

namespace BRISEL {

void BZNative_Plugin::CallAction_Void(int action, const std::string& param) {
  if (NativePlugin* p = NativePlugin::Current()) {
    p->CallActionVoid(action, param);
  } else if (!warnedNoPlugin_) {
    // The flag is shared by the three CallAction methods, so this object logs the missing plugin
    // once and not per action.
    warnedNoPlugin_ = true;
    engine::Log::Warning("No native plugin: actions go unanswered");
  }
}

void BZNative_Plugin::CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) {
  // The single slot is overwritten by each call and is set even when no plugin is present. Storing
  // before sending means a reply that comes during the call finds this callback.
  last_callback_delegate = std::move(callback);
  if (NativePlugin* p = NativePlugin::Current()) {
    p->CallActionVoidCallback(action, tag, param);
  } else if (!warnedNoPlugin_) {
    warnedNoPlugin_ = true;
    engine::Log::Warning("No native plugin: actions go unanswered");
  }
}

std::string BZNative_Plugin::CallAction_Retstr(int action, const std::string& param) {
  if (NativePlugin* p = NativePlugin::Current()) return p->CallActionRetstring(action, param);
  if (!warnedNoPlugin_) {
    warnedNoPlugin_ = true;
    engine::Log::Warning("No native plugin: actions go unanswered");
  }
  // Callers get empty text here, not kUnknownAnswer as in the web and phone variants, so tests for
  // an empty answer do see a missing plugin.
  return std::string();
}

void BZNative_Plugin::SetBriselNativeAndroidVersion(int version) {
  // Only the answer "Y" writes the preference. Another answer leaves a value stored earlier
  // untouched; it is not reset to 0.
  if (CallAction_Retstr(NativeAction::SetBridgeVersion, std::to_string(version)) == "Y") engine::Prefs::SetInt("IsNewBriselAndroidNativeVersion", 1);
}

void BZNative_Plugin::OpenURL(const std::string& url, bool openInApp) {
  CallAction_Void(NativeAction::OpenUrl, OpenUrlParam(url, openInApp));
}

void BZNative_Plugin::ShowMessageBox(const std::string& text) { CallAction_Void_Callback(NativeAction::ShowMessageBox, -1, text, nullptr); }

void BZNative_Plugin::FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) {
  CallAction_Void(NativeAction::FirstTimeRating, title + "," + msg + "," + rateUrl);
}

std::string BZNative_Plugin::GetChannelName() { return CallAction_Retstr(NativeAction::GetChannelName, ""); }

std::string BZNative_Plugin::GetLodestarBIStyleDeviceType() { return CallAction_Retstr(NativeAction::GetDeviceModel, ""); }

std::string BZNative_Plugin::GetDeviceOSFullname() { return CallAction_Retstr(NativeAction::GetDeviceOsFullname, ""); }

std::string BZNative_Plugin::GetDeviceUID() {
  // With no plugin both questions return empty text, so the id is empty as well and callers must
  // expect that.
  std::string id = CallAction_Retstr(NativeAction::GetDeviceUid, "");
  if (id.empty()) id = CallAction_Retstr(NativeAction::GetSubstituteDeviceUid, "");
  return id;
}

void BZNative_Plugin::AddLocalNotification(const std::string& text, long seconds, bool clearAll,
                                           const std::string& sound) {
  CallAction_Void(NativeAction::AddLocalNotification, NotificationText(text, seconds, clearAll, sound));
}

bool BZNative_Plugin::IsRewardedVideoReady(const std::string& key) { return CallAction_Retstr(NativeAction::IsRewardedVideoReady, key) == "1"; }

void BZNative_Plugin::ShowRewardedVideo(const std::string& key, bool resetItemLocked) {
  PlayRewardedVideo(key, resetItemLocked, true);
}

void BZNative_Plugin::SetGDPRAdsConsent(bool consent) { CallAction_Void(NativeAction::SetGdprAdsConsent, consent ? "1" : "0"); }

GDPRConsentStatus BZNative_Plugin::GetGDPRAdsConsent() {
  return ConsentOfAnswer(CallAction_Retstr(NativeAction::GetGdprAdsConsent, ""));
}

void BZNative_Plugin::PlayUIImpactFeedback(int type) {
  CallAction_Void(NativeAction::PlayImpactFeedback, std::to_string(type));
}

void BZNative_Plugin::Vibrate() { CallAction_Void(NativeAction::Vibrate, ""); }

}  // namespace BRISEL
