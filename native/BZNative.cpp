/*
 * Carries game requests to native code as numbered actions and turns the reply texts that come
 * back into volume changes, reward flags and events. A reply enters through Native_Callback, is
 * split and parsed, and then goes to a broadcast, the reply table, or the kept callback when the
 * table does not know the code. Requests leave through the CallAction functions that each platform
 * variant implements, while the bodies here are the shared defaults. Rewarded videos tie both
 * directions together: the key remembered when a video is requested is the one its later replies
 * unlock and report.
 */
#include "native/BZNative.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "base/DateTime.h"
#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/net/Network.h"
#include "engine/platform/Input.h"
#include "native/BZNative_H5.h"
#include "native/BZNative_IOS.h"
#include "native/BZNative_Plugin.h"
#include "native/KTApplication.h"
#include "native/KTSound2D.h"

namespace BRISEL {

namespace {

// Returns at least one piece: a text without the separator, even an empty one, comes back whole,
// and neighbouring separators give an empty piece between them. The separator must not be empty,
// or start would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Goes back to full volume, not to the level before the silence, and leaves a muted game silent.
void RestoreVolumeUnlessMuted() {
  if (!KTSound2D::Mute()) KTSound2D::SetListenerVolume(1.0f);
}

}  // namespace

BZNative& BZNative::Instance() {
  // The slot is empty until the first call fills it; later calls find it filled and return the
  // same object.
  static PerRun<std::unique_ptr<BZNative>> native;
  std::unique_ptr<BZNative>& slot = *native;
  if (!slot) slot = CreateVariant(BuildVariant());
  return *slot;
}

// Decided at compile time; with both macros defined the IOS branch wins.
BZNativeVariant BZNative::BuildVariant() {
#if defined(NOZZLE_NATIVE_VARIANT_IOS)
  return BZNativeVariant::IOS;
#elif defined(NOZZLE_NATIVE_VARIANT_H5)
  return BZNativeVariant::H5;
#else
  return BZNativeVariant::Plugin;
#endif
}

std::unique_ptr<BZNative> BZNative::CreateVariant(BZNativeVariant variant) {
  switch (variant) {
    case BZNativeVariant::IOS:
      return std::make_unique<BZNative_IOS>();
    case BZNativeVariant::H5:
      return std::make_unique<BZNative_H5>();
    case BZNativeVariant::Plugin:
      // Leaves the switch for the shared return below, which also catches a value outside the
      // enumeration.
      break;
  }
  return std::make_unique<BZNative_Plugin>();
}

std::string BZNative::NotificationText(const std::string& text, long seconds, bool clearAll, const std::string& sound) {
  // For example "Hi", 60, false and "a.mp3" give "Hi|60|0|a.mp3".
  return text + "|" + std::to_string(seconds) + "|" + (clearAll ? "1" : "0") + "|" + sound;
}

std::string BZNative::OpenUrlParam(const std::string& url, bool openInApp) { return openInApp ? url + "|||1" : url; }

GDPRConsentStatus BZNative::ConsentOfAnswer(const std::string& answer) {
  if (answer == "00" || answer == "01") return GDPRConsentStatus::SDK_NOT_INITIALIZED;
  if (answer == "10") return GDPRConsentStatus::NO_USER_CONSENT;
  return GDPRConsentStatus::HAS_USER_CONSENT;
}

void BZNative::PlayRewardedVideo(const std::string& key, bool resetItemLocked, bool announce) {
  // Raised before the checks, so listeners hear of a request that is then refused.
  if (announce) onCallShowRewardedVideo.Raise();
  // The checks run only when someone listens for a refusal; otherwise, and on the AUDIT channel,
  // the request goes straight to the native side.
  if (!OnRewardedVideoNotReady.Empty() && CachedChannelName() != "AUDIT") {
    if (!IsNetworkAvailable()) {
      OnRewardedVideoNotReady.Raise(1);
      return;
    }
    if (!IsRewardedVideoReady("")) {
      OnRewardedVideoNotReady.Raise(2);
      return;
    }
  }
  // The reward, start and close replies take their key from here, so it is set before the request
  // goes out. A refused request has returned by now and leaves the previous key in place.
  s_lastRewardedVideoKey = key;
  // Locks the item again, so that an unlock earned by an earlier video does not count for this
  // one.
  if (resetItemLocked) s_rewardItemUnlockedMap[key] = false;
  CallAction_Void(NativeAction::ShowRewardedVideo, key);
}

void BZNative::Start() {
  // Two flags are needed so that the whole first run still counts as first. Launch one finds flag
  // 2 missing (read as 1) and clears only that, so IsFirstRunAfterInstall stays true; launch two
  // finds it 0 and clears the other, and the answer becomes false from then on.
  if (engine::Prefs::GetInt("isFirstRunAfterInstall2", 1) == 1)
    engine::Prefs::SetInt("isFirstRunAfterInstall2", 0);
  else
    engine::Prefs::SetInt("isFirstRunAfterInstall", 0);
  engine::Prefs::Save();
}

bool BZNative::IsFirstRunAfterInstall() { return engine::Prefs::GetInt("isFirstRunAfterInstall", 1) == 1; }

void BZNative::OpenURL(const std::string& url, bool openInApp) {
  (void)openInApp;
  engine::Log::Info("OpenURL " + url);
}

void BZNative::Broadcast(const std::string& name, const std::string& param) {
  // Every active object has a transform; collect first, since a receiver may change the scenes.
  std::vector<engine::Ref<engine::SceneObject>> targets;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) targets.emplace_back(&t->gameObject());
  // The reference and the active state are read just before each send, so an object that an
  // earlier receiver switched off gets nothing.
  for (auto& t : targets)
    if (engine::SceneObject* o = t.get(); o && o->activeInHierarchy()) o->SendMessage(name, param);
}

void BZNative::Native_Callback(const std::string& message) {
  std::vector<std::string> parts = Split(message, ACTION_MESSAGE_SEPARATOR);
  // Exactly three pieces are required, so a value that itself contains the separator makes the
  // whole reply invalid.
  if (parts.size() != 3) {
    engine::Log::Warning("Native_Callback: not a reply, dropped: " + message);
    return;
  }
  int tag = 0, action = 0;
  if (!engine::Strings::ParseWhole(parts[0], tag) || !engine::Strings::ParseWhole(parts[2], action)) {
    engine::Log::Warning("Native_Callback: tag or action is not a whole number, dropped: " + message);
    return;
  }
  const std::string& value = parts[1];
  if (action == NativeAction::Broadcast) {
    // Only the first comma separates: "OnFoo,a,b" calls OnFoo with "a,b". A value without a comma
    // is dropped without a log line.
    auto comma = value.find(',');
    if (comma == std::string::npos) return;
    Broadcast(value.substr(0, comma), value.substr(comma + 1));
    return;
  }
  // The table goes first; the kept callback sees only codes the table answers with false. It is
  // not cleared afterwards, so it serves later replies too.
  if (!HandleActionCallback(tag, value, action) && last_callback_delegate) {
    // Called through a copy, because the callback may itself issue a request that replaces
    // last_callback_delegate, which would destroy the function while it runs.
    ActionCallback callback = last_callback_delegate;
    callback(tag, value);
  }
}

// True means the reply is used up, even where its content was dropped; false passes it on to the
// kept callback.
bool BZNative::HandleActionCallback(int tag, const std::string& value, int action) {
  switch (action) {
    case NativeAction::ConfirmQuit:
      OnUserConfirmQuit.Raise();
      engine::Engine::Get().Quit();
      return true;
    case NativeAction::RewardedVideoReward:
      // Unlocked before the event, so a listener that asks IsRewardItemUnlocked already gets true.
      s_rewardItemUnlockedMap[s_lastRewardedVideoKey] = true;
      OnRewardedVideoReward.Raise(s_lastRewardedVideoKey, tag, value);
      return true;
    case NativeAction::RewardedVideoStart:
      KTSound2D::SetListenerVolume(0.0f);
      OnRewardedVideoStart.Raise(s_lastRewardedVideoKey, tag, value);
      return true;
    case NativeAction::RewardedVideoClose:
      RestoreVolumeUnlessMuted();
      OnRewardedVideoClose.Raise(s_lastRewardedVideoKey, tag, value);
      return true;
    case NativeAction::MoreGameShow:
    case NativeAction::MoreGameClose:
    case NativeAction::MoreGameSelected:
      // The subtraction maps the codes to event values counted from MoreGameShow as 0, so both
      // enumerations must keep the same order without gaps. Without an application object the
      // reply still counts as handled.
      if (KTApplication* app = KTApplication::AppInstance())
        app->OnMoreGameEvent(static_cast<KTApplication::MoreGameEvent>(action - NativeAction::MoreGameShow));
      return true;
    case NativeAction::Acknowledged:
      // Swallowed here so that a bare acknowledgement does not reach the kept callback.
      return true;
    case NativeAction::ListenerVolumeOff:
      KTSound2D::SetListenerVolume(0.0f);
      return true;
    case NativeAction::ListenerVolumeOn:
      RestoreVolumeUnlessMuted();
      return true;
    case NativeAction::AdsClick: {
      // "k,rest": a one-digit kind, then the text from the third character on. Anything else that
      // is not a number is dropped rather than guessed at.
      int kind = 0;
      std::string rest;
      // "3,abc" gives kind 3 and rest "abc", and "3," gives an empty rest; the character after the
      // digit is skipped unchecked. At least two characters are present here, so substr(2) cannot
      // throw.
      if (value.size() > 1) {
        if (value[0] < '0' || value[0] > '9') {
          engine::Log::Warning("Native_Callback: ad click without a kind, dropped: " + value);
          return true;
        }
        kind = value[0] - '0';
        rest = value.substr(2);
      } else if (!engine::Strings::ParseWhole(value, kind)) {
        engine::Log::Warning("Native_Callback: ad click without a kind, dropped: " + value);
        return true;
      }
      OnAdsClick.Raise(kind, rest);
      return true;
    }
    case NativeAction::ShowGdprDialog:
      OnShowGDPRDialog.Raise();
      return true;
    case NativeAction::FeedListShow:
      OnFeedListShow.Raise();
      return true;
    case NativeAction::FeedListHide:
      OnFeedListHide.Raise();
      return true;
    case NativeAction::RewardedVideoLoaded:
      OnRewardedVideoLoaded.Raise(value);
      return true;
    case NativeAction::RewardedVideoLoadFail:
      OnRewardedVideoLoadFail.Raise(value);
      return true;
    case NativeAction::FeedListLoaded:
      OnFeedListLoaded.Raise(value);
      return true;
    case NativeAction::FeedListLoadFail:
      OnFeedListLoadFail.Raise(value);
      return true;
    case NativeAction::RealNameCheckSuccess:
      OnRealNameAuthenticationSuceess.Raise();
      return true;
    case NativeAction::RealNameCheckUiClose:
      OnRealNameAuthenticationUIClose.Raise();
      return true;
    default:
      return false;
  }
}

bool BZNative::IsPathExist(const std::string& path, bool) {
  // Every "//" becomes "/".
  std::string p;
  // Compares with the last character kept, not the last one read, so a longer run collapses too:
  // "a///b" becomes "a/b".
  for (char c : path)
    if (!(c == '/' && !p.empty() && p.back() == '/')) p.push_back(c);
  const std::string data = engine::Resources::persistentDataPath();
  // A path that does not contain the data folder is taken as relative to it: "saves/a" is looked
  // up as the data folder plus "/saves/a".
  if (p.find(data) == std::string::npos) p = data + "/" + p;
  std::error_code ec;
  // The error_code form does not throw; a failed lookup reads as not existing.
  return std::filesystem::exists(p, ec);
}

bool BZNative::CreatePath(const std::string& path, bool useDefault) {
  if (!IsPathExist(path, useDefault)) {
    std::error_code ec;
    // Creates missing parent folders as well, and reports failure through ec instead of throwing.
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Log::Error("Cannot create " + path + ": " + ec.message());
  }
  return true;
}

std::string BZNative::GetWritableFolderPath(const std::string& folder, bool useDefault) {
  const std::string data = engine::Resources::persistentDataPath() + "/";
  // No folder name means the data folder itself, with its closing slash and nothing created.
  if (folder.empty()) return data;
  std::string path = data + folder;
  CreatePath(path, useDefault);
  // "saves" and "saves/" both come back with one closing slash, so callers can append a file name
  // directly.
  if (path.back() != '/') path += '/';
  return path;
}

std::string BZNative::GetCachesFolderPath(const std::string& folder) { return GetWritableFolderPath(folder); }

void BZNative::ShowMessageBox(const std::string&) {}

bool BZNative::IsAndroidNotchSupport() {
  // True for screens narrower than 9:16: 1080 x 2340 gives about 0.46 and passes, 1080 x 1920
  // gives exactly 0.5625 and does not. The height test avoids a division by zero.
  const int h = engine::Screen::height();
  return h > 0 && static_cast<float>(engine::Screen::width()) / static_cast<float>(h) < 0.5625f;
}

float BZNative::getIOSDisplayScaleTimes() { return 1.0f; }

std::string BZNative::GetLodestarBIStyleDeviceType() { return std::string(); }

std::string BZNative::GetDeviceUID() { return std::string(); }

void BZNative::RegisterNotification() { CallAction_Void(NativeAction::RegisterNotification, ""); }

void BZNative::ClearAllLocalNotifications() { CallAction_Void(NativeAction::ClearLocalNotifications, ""); }

void BZNative::AddCommonLocalNotifications(const std::string& firstDay, const std::string& oddDay,
                                           const std::string& evenDay) {
  const std::int64_t now = DateTime::NowLocalMillis();
  const DateTime today = DateTime::FromLocalMillis(now);
  const std::int64_t midnight = DateTime::LocalMidnightMillis(today.year, today.month, today.day);
  auto at = [&](int dayOffset, int hour) { return midnight + dayOffset * 86400000LL + hour * 3600000LL; };
  // Whole seconds from now, the fraction dropped.
  auto delay = [&](std::int64_t when) { return static_cast<long>((when - now) / 1000); };

  // The first reminder avoids the night. At 03:00 it is due at 22:00 the same day (68400 seconds),
  // at 23:30 at 22:00 the next day (81000 seconds), and between 06:00 and 22:59 exactly 24 hours
  // later.
  std::int64_t first;
  if (today.hour < 6)
    first = at(0, 22);
  else if (today.hour == 23)
    first = at(1, 22);
  else
    first = now + 86400000LL;
  AddLocalNotification(getRandomString(firstDay), delay(first), false, "notifi.mp3");

  // Before 06:00 the current date still counts as the previous evening, so the days are not
  // shifted. At 03:00 the odd texts come 1, 3 and 5 dates ahead at 12:00 and the even ones 2, 4
  // and 6 ahead at 18:00; from 06:00 on each moves one date later.
  const int shift = today.hour <= 5 ? 0 : 1;
  for (int d : {1, 3, 5}) AddLocalNotification(getRandomString(oddDay), delay(at(d + shift, 12)), false, "notifi.mp3");
  for (int d : {2, 4, 6}) AddLocalNotification(getRandomString(evenDay), delay(at(d + shift, 18)), false, "notifi.mp3");
}

bool BZNative::IsRewardItemUnlocked(const std::string& key) {
  // Looks up with find, since operator[] would add an entry for each key asked about. An unknown
  // key counts as locked.
  auto it = s_rewardItemUnlockedMap.find(key);
  return it != s_rewardItemUnlockedMap.end() && it->second;
}

void BZNative::SetRewardItemUnlocked(const std::string& key, bool value) { s_rewardItemUnlockedMap[key] = value; }

bool BZNative::IsNetworkAvailable() {
  // Any connection counts, mobile data included; the Wi-Fi test below accepts only the local
  // network.
  return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}
bool BZNative::IsWifiNetworkAvailable() {
  return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void BZNative::SetGDPRAdsConsent(bool) {}

GDPRConsentStatus BZNative::GetGDPRAdsConsent() { return GDPRConsentStatus::HAS_USER_CONSENT; }

void BZNative::PlayUIImpactFeedback(int) {}

void BZNative::Vibrate() {}

std::string BZNative::CachedChannelName() {
  // An empty name is not remembered as an answer, so the variant is asked again on the next call.
  if (_mCachedChannelName.empty()) _mCachedChannelName = GetChannelName();
  return _mCachedChannelName;
}

std::string BZNative::getRandomString(const std::string& text) {
  std::vector<std::string> pieces = Split(text, "|||");
  // Split returns at least one piece, so the range is never empty. The upper bound is the piece
  // count and must stay exclusive, or the index could run past the end.
  return pieces[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))];
}

}  // namespace BRISEL
