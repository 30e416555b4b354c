#pragma once
// The native plugin of the desktop build. It answers the bridge's actions the way a desktop
// player needs: a device id kept in the data folder, the machine's own system and model, channel and consent
// from "desktop-plugin.json" in the data folder (safe defaults without it), an ad SDK that is
// ready shortly after launch (a video loaded with it), rewarded videos simulated with short
// delays and always watched to the end, the market's native identity classes answered by
// DesktopNativeClasses, the rating panel's settings answered "not shown", haptics, vibration and
// notifications written to the log, and the remote configuration "fetched" from the packaged
// defaults (or the file's overrides) at every launch.
//
// desktop-plugin.json: {"channel": "DESKTOP", "consent": "10", "remoteConfig": {"confversion": "1091"}}
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "native/NativePlugin.h"

class DesktopPlugin : public NativePlugin, public std::enable_shared_from_this<DesktopPlugin> {
 public:
  struct Settings {
    // Not one of the store channels the game treats specially.
    std::string channel = "DESKTOP";
    // The consent answer: "10" asks the player through the consent dialog.
    std::string consent = "10";
    std::map<std::string, std::string> remoteConfig;
  };

  static constexpr double kAdSdkDelay = 1.0;         // seconds of real time after launch
  static constexpr double kRemoteConfigDelay = 0.5;  // the "fetch"
  static constexpr double kVideoLength = 1.0;
  static constexpr const char* kAdNetwork = "DesktopAds";

  // Makes the plugin for the running engine and installs it.
  static std::shared_ptr<DesktopPlugin> Install();

  void CallActionVoid(int action, const std::string& param) override;
  void CallActionVoidCallback(int action, int tag, const std::string& param) override;
  std::string CallActionRetstring(int action, const std::string& param) override;

  const Settings& settings() const { return settings_; }
  const std::string& deviceId() const { return deviceId_; }
  bool adSdkReady() const;
  // Reminders scheduled since the last clear, as the bridge formatted them.
  const std::vector<std::string>& notifications() const { return notifications_; }
  // Vibrations asked for so far (a desktop has no motor: they are counted and logged).
  int vibrations() const { return vibrations_; }
  // The settings a "desktop-plugin.json" text holds: the defaults (and a warning naming `origin`)
  // for a text that is no JSON object, and for each member of the wrong kind.
  static Settings ReadSettings(std::string_view text, const std::string& origin);
  // Whether the address may be opened: http and https only.
  static bool IsOpenableUrl(const std::string& url);

 private:
  class Ticker;
  struct Task {
    double due;
    std::function<void()> run;
  };

  DesktopPlugin() = default;
  void Begin();
  void Tick();
  void After(double seconds, std::function<void()> run);
  void LoadSettings();
  void LoadDeviceId();
  void WriteRemoteConfig();
  void OpenUrl(const std::string& url);
  double Now() const;

  Settings settings_;
  std::string deviceId_;
  double startTime_ = 0;
  bool headless_ = true;
  std::vector<Task> tasks_;
  std::vector<std::string> notifications_;
  int vibrations_ = 0;
  std::vector<int> openers_;  // browser processes not yet reaped
};
