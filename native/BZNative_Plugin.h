/*
 * Declares the bridge whose overrides reduce to three CallAction methods, with the plugin looked
 * up at call time and never stored here.
 */
#pragma once
// The bridge variant of this build: its three calls go to the installed NativePlugin.
#include "native/BZNative.h"

namespace BRISEL {

// It has no constructor argument and keeps no plugin pointer, so it may be created before a plugin
// is installed and needs no update when the plugin changes.
class BZNative_Plugin : public BZNative {
 public:
  void SetBriselNativeAndroidVersion(int version) override;
  void OpenURL(const std::string& url, bool openInApp = false) override;
  void CallAction_Void(int action, const std::string& param) override;
  void CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) override;
  std::string CallAction_Retstr(int action, const std::string& param) override;
  void ShowMessageBox(const std::string& text) override;
  void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) override;
  std::string GetChannelName() override;
  std::string GetLodestarBIStyleDeviceType() override;
  std::string GetDeviceOSFullname() override;
  std::string GetDeviceUID() override;
  // Formats "text|seconds|clearAll|sound" and schedules it with action 50.
  void AddLocalNotification(const std::string& text, long seconds, bool clearAll, const std::string& sound) override;
  bool IsRewardedVideoReady(const std::string& key) override;
  void ShowRewardedVideo(const std::string& key, bool resetItemLocked) override;
  void SetGDPRAdsConsent(bool consent) override;
  GDPRConsentStatus GetGDPRAdsConsent() override;
  void PlayUIImpactFeedback(int type) override;
  void Vibrate() override;

 private:
  // Set on the first call that finds no plugin and not cleared afterwards, so a plugin that comes
  // and goes again causes no second warning.
  bool warnedNoPlugin_ = false;
};

}  // namespace BRISEL
