#pragma once
// The game's one road to the native platform plugin. Requests are numbered actions with one text
// parameter; answers come back as call results or, later, as reply texts
// "tag#$#value#$#action" that the application object hands to Native_Callback, which raises the
// events below (each only when it has listeners).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "native/GDPRConsentStatus.h"
#include "native/NativeAction.h"

namespace BRISEL {

// The platform variants of the bridge. One is made per build (NOZZLE_NATIVE_VARIANT); the
// desktop build uses the plugin variant.
enum class BZNativeVariant { Plugin = 0, IOS = 1, H5 = 2 };

class BZNative {
 public:
  using ActionCallback = std::function<void(int tag, const std::string& value)>;
  using VideoEvent = engine::Event<const std::string&, int, const std::string&>;
  using TextEvent = engine::Event<const std::string&>;

  static constexpr const char* ACTION_MESSAGE_SEPARATOR = "#$#";

  // What the call kinds answer while a variant has no platform connection.
  static constexpr const char* kUnknownAnswer = "unknown";

  // The bridge of this run, made on first use as the variant of this build.
  static BZNative& Instance();
  static BZNativeVariant BuildVariant();
  // A bridge of that variant without a platform connection.
  static std::unique_ptr<BZNative> CreateVariant(BZNativeVariant variant);

  // The reminder text the plugins schedule: "text|seconds|clearAll|sound".
  static std::string NotificationText(const std::string& text, long seconds, bool clearAll, const std::string& sound);
  // The URL parameter of action 1: "|||1" asks to open it inside the application.
  static std::string OpenUrlParam(const std::string& url, bool openInApp);
  // Action 138's answer: "00"/"01" not initialised, "10" no consent, anything else consent.
  static GDPRConsentStatus ConsentOfAnswer(const std::string& answer);

  virtual ~BZNative() = default;

  // First-run flags: "isFirstRunAfterInstall2" is cleared on the first launch, then
  // "isFirstRunAfterInstall" from the second on.
  virtual void Start();
  virtual void SetBriselNativeAndroidVersion(int version) = 0;
  virtual bool IsFirstRunAfterInstall();
  virtual void OpenURL(const std::string& url, bool openInApp = false);
  virtual void CallAction_Void(int action, const std::string& param) = 0;
  // Keeps `callback` (replacing the kept one, also by none) for replies the table does not handle.
  virtual void CallAction_Void_Callback(int action, int tag, const std::string& param, ActionCallback callback) = 0;
  virtual std::string CallAction_Retstr(int action, const std::string& param) = 0;
  // An engine message with a text to every active scene object; only methods registered as callable
  // by name can receive it.
  virtual void Broadcast(const std::string& name, const std::string& param);
  virtual void Native_Callback(const std::string& message);
  // The reply table; false for a code it does not know.
  virtual bool HandleActionCallback(int tag, const std::string& value, int action);
  virtual bool CreatePath(const std::string& path, bool useDefault = true);
  virtual std::string GetCachesFolderPath(const std::string& folder);
  virtual std::string GetWritableFolderPath(const std::string& folder, bool useDefault = true);
  virtual void ShowMessageBox(const std::string& text);
  virtual bool IsPathExist(const std::string& path, bool useDefault = true);
  virtual void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) = 0;
  virtual bool IsAndroidNotchSupport();
  virtual float getIOSDisplayScaleTimes();
  virtual std::string GetChannelName() = 0;
  virtual std::string GetLodestarBIStyleDeviceType();
  virtual std::string GetDeviceOSFullname() = 0;
  virtual std::string GetDeviceUID();
  virtual void RegisterNotification();
  virtual void ClearAllLocalNotifications();
  // Seven return reminders from a first-day, an odd-day and an even-day text (each may hold
  // alternatives joined by "|||").
  virtual void AddCommonLocalNotifications(const std::string& firstDay, const std::string& oddDay,
                                           const std::string& evenDay);
  virtual void AddLocalNotification(const std::string& text, long seconds, bool clearAll, const std::string& sound) = 0;
  virtual bool IsRewardedVideoReady(const std::string& key) = 0;
  virtual void ShowRewardedVideo(const std::string& key, bool resetItemLocked) = 0;
  virtual bool IsRewardItemUnlocked(const std::string& key);
  virtual void SetRewardItemUnlocked(const std::string& key, bool value);
  virtual bool IsNetworkAvailable();
  virtual bool IsWifiNetworkAvailable();
  virtual void SetGDPRAdsConsent(bool consent);
  virtual GDPRConsentStatus GetGDPRAdsConsent();
  virtual void PlayUIImpactFeedback(int type);
  // The device's vibration motor, once (the vibration switch of the game settings).
  virtual void Vibrate();

  std::string CachedChannelName();
  // One of the "|||"-separated pieces (empty pieces count), drawn uniformly.
  std::string getRandomString(const std::string& text);

  std::string _mCachedChannelName;
  std::string s_lastRewardedVideoKey;
  std::map<std::string, bool> s_rewardItemUnlockedMap;
  ActionCallback last_callback_delegate;

  VideoEvent OnRewardedVideoStart, OnRewardedVideoClose, OnRewardedVideoReward;
  TextEvent OnRewardedVideoLoaded, OnRewardedVideoLoadFail, OnFeedListLoaded, OnFeedListLoadFail;
  engine::Event<int> OnRewardedVideoNotReady;  // 1 no network, 2 no video ready
  engine::Event<int, const std::string&> OnAdsClick;
  engine::Event<> onCallShowRewardedVideo, OnUserConfirmQuit, OnShowGDPRDialog, OnFeedListShow, OnFeedListHide,
      OnRealNameAuthenticationSuceess, OnRealNameAuthenticationUIClose;

 protected:
  // The rewarded-video request the plugins share: refused with OnRewardedVideoNotReady (when
  // listened to, outside the audit channel) without network or a ready video, else action 51.
  void PlayRewardedVideo(const std::string& key, bool resetItemLocked, bool announce);
};

}  // namespace BRISEL
