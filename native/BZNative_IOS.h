#pragma once
// The bridge variant of the phone builds of the other platform. Its calls go to a platform
// connection speaking the same numbered actions; desktop builds have none, so nothing is sent and
// every text answer is "unknown". It differs from the plugin variant in its channel, its
// reminders (sent with action 50, the sound kept only when shipped beside the data folder) and
// its version handshake (none).
#include <memory>

#include "native/BZNative.h"

class NativePlugin;

namespace BRISEL {

class BZNative_IOS : public BZNative {
 public:
  explicit BZNative_IOS(std::shared_ptr<NativePlugin> connection = nullptr);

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
  void AddLocalNotification(const std::string& text, long seconds, bool clearAll, const std::string& sound) override;
  bool IsRewardedVideoReady(const std::string& key) override;
  void ShowRewardedVideo(const std::string& key, bool resetItemLocked) override;
  void SetGDPRAdsConsent(bool consent) override;
  GDPRConsentStatus GetGDPRAdsConsent() override;
  void PlayUIImpactFeedback(int type) override;

 private:
  std::shared_ptr<NativePlugin> connection_;
};

}  // namespace BRISEL
