/*
 * Plays the part of a phone's native layer with an in-process list of delayed tasks. Install
 * creates the plugin and Begin loads the settings and device id, then queues the first replies.
 * The engine's end-of-frame step calls Tick, which runs what has come due, so the delayed work
 * happens on the engine's frame loop without a thread of its own. The bridge's calls are answered
 * directly from the loaded state, or through PostReply when the game expects an event.
 */
#include "native/plugin/DesktopPlugin.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/DeviceInfo.h"
#include "base/FileHelper.h"
#include "base/PlistReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "native/plugin/DesktopNativeClasses.h"

// Handed to the spawned opener so that it sees the same display variables as this process.
extern char** environ;

namespace {

constexpr const char* kSettingsFile = "desktop-plugin.json";
constexpr const char* kDeviceIdFile = "device-id";

// Accepts exactly 32 lower-case hex digits; an id typed in upper case fails here and LoadDeviceId
// replaces it.
bool IsHexId(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string NewDeviceId() {
  std::random_device rd;
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  // The low four bits of each draw pick one digit, so 32 draws make a 128-bit id.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[rd() & 0xF]);
  return id;
}

}  // namespace

// Steps the plugin's timers at the end of every frame; it belongs to the engine, so it goes with it.
class DesktopPlugin::Ticker : public engine::EngineSystem {
 public:
  // Weak, so the engine's system does not keep the plugin alive; once the plugin is gone the frame
  // step does nothing.
  std::weak_ptr<DesktopPlugin> plugin;
  void OnEndOfFrame() override {
    if (auto p = plugin.lock()) p->Tick();
  }
};

std::shared_ptr<DesktopPlugin> DesktopPlugin::Install() {
  // The shared_ptr has to own the object before Begin runs, because weak_from_this is empty until
  // then and the ticker would never reach the plugin.
  std::shared_ptr<DesktopPlugin> plugin(new DesktopPlugin());
  plugin->Begin();
  NativePlugin::Install(plugin);
  NativeClassBridge::Install(std::make_shared<DesktopNativeClasses>());
  return plugin;
}

void DesktopPlugin::Begin() {
  engine::Engine& e = engine::Engine::Get();
  headless_ = e.config().headless;
  // Taken before the first tasks are queued, since adSdkReady measures its delay from here.
  startTime_ = Now();
  e.System<Ticker>().plugin = weak_from_this();
  LoadSettings();
  LoadDeviceId();
  // The raw this is enough: the task lives in the plugin's own list and is run from Tick, while
  // the ticker holds a shared_ptr.
  After(kRemoteConfigDelay, [this] { WriteRemoteConfig(); });
  // The simulated network has a video loaded as soon as the SDK is up.
  After(kAdSdkDelay, [] { NativePlugin::PostReply(0, kAdNetwork, NativeAction::RewardedVideoLoaded); });
}

double DesktopPlugin::Now() const { return engine::Engine::Get().clock().RealtimeSeconds(); }

// Uses the same microsecond of tolerance as Tick, so the SDK does not still read as not ready
// because of rounding when the loaded reply goes out.
bool DesktopPlugin::adSdkReady() const { return Now() - startTime_ + 1e-6 >= kAdSdkDelay; }

void DesktopPlugin::After(double seconds, std::function<void()> run) { tasks_.push_back({Now() + seconds, std::move(run)}); }

void DesktopPlugin::Tick() {
  // With WNOHANG, waitpid gives 0 while the browser process still runs, its pid once it has ended
  // and -1 on an error; the last two drop the entry. Without this call ended openers would stay
  // behind as zombies.
  openers_.erase(std::remove_if(openers_.begin(), openers_.end(),
                                [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                 openers_.end());
  const double now = Now() + 1e-6;
  // Due tasks are moved out before any of them runs, because a task may call After, and its
  // push_back could invalidate the iterator. A task queued that way waits for a later Tick, even
  // with a zero delay. Tasks due in the same frame run in the order they were queued, not by due
  // time.
  std::vector<Task> due;
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = tasks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& t : due) t.run();
}

DesktopPlugin::Settings DesktopPlugin::ReadSettings(std::string_view text, const std::string& origin) {
  Settings settings;
  // With exceptions switched off, broken text yields a discarded value, which is not an object and
  // so takes the default branch as well.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("DesktopPlugin: " + origin + " is not a JSON object; using the defaults");
    return settings;
  }
  // A member that is missing or not a string keeps its default, and the other members are still
  // read.
  if (auto it = j.find("channel"); it != j.end() && it->is_string()) settings.channel = it->get<std::string>();
  if (auto it = j.find("consent"); it != j.end() && it->is_string()) settings.consent = it->get<std::string>();
  // Values must be strings: {"confversion": "1091"} is kept, while the bare number 1091 is
  // skipped.
  if (auto it = j.find("remoteConfig"); it != j.end() && it->is_object())
    for (auto& [k, v] : it->items())
      if (v.is_string()) settings.remoteConfig[k] = v.get<std::string>();
  return settings;
}

void DesktopPlugin::LoadSettings() {
  const std::string dir = engine::Resources::persistentDataPath();
  if (dir.empty()) return;
  const std::string path = dir + "/" + kSettingsFile;
  std::ifstream in(path);
  // A missing file is the ordinary case, so the defaults stay without a warning.
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  settings_ = ReadSettings(ss.str(), path);
}

void DesktopPlugin::LoadDeviceId() {
  const std::string dir = engine::Resources::persistentDataPath();
  if (dir.empty()) {
    // With no data folder there is nowhere to keep the id, so it lasts only as long as this plugin
    // object.
    deviceId_ = NewDeviceId();
    return;
  }
  const std::string path = dir + "/" + kDeviceIdFile;
  std::ifstream in(path);
  std::string id;
  // Extraction stops at white space, which leaves out the newline written below. A missing or
  // empty file leaves the id empty, and the check then makes a new one.
  if (in) in >> id;
  if (!IsHexId(id)) {
    id = NewDeviceId();
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    if (!out) engine::Log::Error("DesktopPlugin: cannot keep the device id in " + path);
  }
  // The new id serves this run even when writing it has failed.
  deviceId_ = id;
}

void DesktopPlugin::WriteRemoteConfig() {
  // The packaged defaults stand in for a fetch, with the settings file's values on top.
  std::map<std::string, std::string> values;
  const std::string text = FileHelper::ReadStreamingAssetsFileAllText("store/remoteconfig.plist");
  // Entries count only when both the id and the default are strings; if the list cannot be read,
  // the settings file's values are still written.
  if (auto root = PlistReader::Parse(text); root && root->is_array()) {
    for (const auto& item : *root) {
      if (!item.is_object()) continue;
      auto id = item.find("ConfigId");
      auto value = item.find("DefaultValue");
      if (id != item.end() && value != item.end() && id->is_string() && value->is_string())
        values[id->get<std::string>()] = value->get<std::string>();
    }
  }
  for (auto& [k, v] : settings_.remoteConfig) values[k] = v;
  for (auto& [k, v] : values) engine::Prefs::SetString("rmtcfg_" + k, v);
  // Set at every launch, also when there was nothing to fetch: start-up waits for it.
  engine::Prefs::SetInt("rmtcfg_inited", 1);
  // One save covers the values and the flag, and the flag is set after the values it announces.
  engine::Prefs::Save();
}

// The scheme is compared in lower case, so "HTTPS" passes. A third slash right after "://" would
// mean an empty host and is refused.
bool DesktopPlugin::IsOpenableUrl(const std::string& url) {
    auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  const std::string scheme = engine::Strings::ToLower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = url.substr(colon + 3);
  if (rest.empty() || rest.front() == '/') return false;
  // Nothing that a shell or the opener could take as something else.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

void DesktopPlugin::OpenUrl(const std::string& param) {
  std::string url = param;
  constexpr std::string_view kInApp = "|||1";
  // The length test comes first because the subtraction is unsigned and would wrap for a shorter
  // string. "x|||1" becomes "x"; the marker is not part of the address and must be gone before the
  // check.
  if (url.size() >= kInApp.size() && url.compare(url.size() - kInApp.size(), kInApp.size(), kInApp) == 0)
    url.erase(url.size() - kInApp.size());
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("DesktopPlugin: refused to open '" + url + "': only http and https addresses");
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A display variable that is set but empty counts as absent.
  if (headless_ || !((display && *display) || (wayland && *wayland))) {
    engine::Log::Info("DesktopPlugin: open " + url);
    return;
  }
  pid_t pid = 0;
  std::string program = "xdg-open";
  // The address travels as a single argument with no shell in between. argv needs writable,
  // null-terminated buffers, hence the local strings.
  char* argv[] = {program.data(), url.data(), nullptr};
  // The runner ignores SIGPIPE; the browser starts with the default, as from a shell.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  // The result is an error number, not errno. Zero means only that the child was started, not that
  // a page was shown; Tick collects the child later.
  const int spawned = posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0)
    engine::Log::Warning("DesktopPlugin: no browser could open " + url);
  else
    openers_.push_back(pid);
}

void DesktopPlugin::CallActionVoid(int action, const std::string& param) {
  switch (action) {
    case NativeAction::OpenUrl:
      OpenUrl(param);
      break;
    case NativeAction::ConfirmQuit:
      // No dialog on the desktop: the back key itself is the player's confirmation.
      NativePlugin::PostReply(0, "", NativeAction::ConfirmQuit);
      break;
    case NativeAction::ClearLocalNotifications:
      notifications_.clear();
      engine::Log::Info("DesktopPlugin: notifications cleared");
      break;
    case NativeAction::AddLocalNotification:
      notifications_.push_back(param);
      engine::Log::Info("DesktopPlugin: notification " + param);
      break;
    case NativeAction::ShowRewardedVideo: {
      const std::string network = kAdNetwork;
      NativePlugin::PostReply(0, network, NativeAction::RewardedVideoStart);
      // The reward has to be posted before the close, because the close handler in AdsManager asks
      // whether the reward has been unlocked. The network name is captured by copy since the task
      // outlives this call.
      After(kVideoLength, [network] {
        NativePlugin::PostReply(0, network, NativeAction::RewardedVideoReward);
        NativePlugin::PostReply(0, network, NativeAction::RewardedVideoClose);
      });
      break;
    }
    case NativeAction::PlayImpactFeedback:
      engine::Log::Info("DesktopPlugin: haptic feedback " + param);
      break;
    case NativeAction::Vibrate:
      ++vibrations_;
      engine::Log::Info("DesktopPlugin: vibrate");
      break;
    default:
      engine::Log::Info("DesktopPlugin: action " + std::to_string(action) + " '" + param + "'");
      break;
  }
}

// Both paths only write to the log; no reply is posted for the tag.
void DesktopPlugin::CallActionVoidCallback(int action, int tag, const std::string& param) {
  if (action == 7) {
    engine::Log::Info("DesktopPlugin: message box '" + param + "'");
    return;
  }
  engine::Log::Info("DesktopPlugin: action " + std::to_string(action) + " tag " + std::to_string(tag) + " '" + param + "'");
}

std::string DesktopPlugin::CallActionRetstring(int action, const std::string&) {
  switch (action) {
    // Both questions share one answer, so a video counts as ready from the moment the SDK does.
    case NativeAction::IsRewardedVideoReady:
    case NativeAction::IsAdSdkInitialized:
      return adSdkReady() ? "1" : "0";
    case NativeAction::GetDeviceUid:
    case NativeAction::GetSubstituteDeviceUid:
      return deviceId_;
    case NativeAction::GetDeviceOsFullname:
      return DeviceInfo::OperatingSystem(DeviceInfo::System());
    case NativeAction::GetDeviceModel:
      return DeviceInfo::DeviceModel(DeviceInfo::System());
    case NativeAction::GetChannelName:
      return settings_.channel;
    case NativeAction::SetBridgeVersion:
      return "Y";
    case NativeAction::GetGdprAdsConsent:
      return settings_.consent;
    case NativeAction::GetRatingPanelSettings:
      return R"({"ifButtShow":false,"buttCloseCountdown":0})";
    // An action without a case of its own gets an empty string.
    default:
      return std::string();
  }
}
