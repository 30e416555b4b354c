#pragma once
// The bridge variant of the web build. Its calls go to the page's connection; desktop builds have
// none, so nothing is sent and every text answer is "unknown". It names its channel after the web
// platform the page reports (action 3000), keeps its own device id in the preferences, and leaves
// URLs, message boxes, consent and haptics to the base behaviour.
#include <memory>
#include <string>

#include "native/BZNative.h"

class NativePlugin;

namespace BRISEL {

class BZNative_H5 : public BZNative {
 public:
  explicit BZNative_H5(std::shared_ptr<NativePlugin> connection = nullptr);

  // The web platform's name, "browser" until the page names another one.
  static std::string& WebGL_Platform();

  void SetBriselNativeAndroidVersion(int version) override;
  void CallAction_Void(int action, const std::string& param) override;
  void CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) override;
  std::string CallAction_Retstr(int action, const std::string& param) override;
  void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) override;
  std::string GetChannelName() override;
  std::string GetLodestarBIStyleDeviceType() override;
  std::string GetDeviceOSFullname() override;
  // Kept under "H5_DEVICE_ID"; made once as a random identifier.
  std::string GetDeviceUID() override;
  void AddLocalNotification(const std::string& text, long seconds, bool clearAll, const std::string& sound) override;
  bool IsRewardedVideoReady(const std::string& key) override;
  void ShowRewardedVideo(const std::string& key, bool resetItemLocked) override;

  // A random identifier as 32 lower-case hexadecimal digits in the groups 8-4-4-4-12.
  static std::string NewGuid();

 private:
  std::shared_ptr<NativePlugin> connection_;
  ActionCallback callback_;
};

}  // namespace BRISEL
