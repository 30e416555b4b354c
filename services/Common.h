#pragma once
// The sound and ad facade: sound keys such as "Common:button" go through the sound table to a
// clip of the built-in resources (the settings language's folder first) and on to the sound
// manager; and the platform questions per game (whether the ad SDK has started, whether the build
// runs on a review channel).
#include <map>
#include <optional>
#include <string>

#include "services/SoundTemplate.h"

namespace engine {
class SceneObject;
}

class Common {
 public:
  // The game's store page, for the rating prompt and the rate button.
  static constexpr const char* kStorePage = "https://play.example.invalid/store/apps/details?id=game.nozzle";

  // The key's row; the effect id, or -1 (sound off, unknown key, no clip, refused, muted).
  static int PlaySoundEffect(const std::string& soundKey);
  // `st`, when given, is played instead of the key's row.
  static int PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume,
                             bool bOneShot = false, const std::optional<SoundTemplate>& st = std::nullopt);
  // Once at the row's volume, without an id.
  static void PlaySoundEffectOneShot(const std::string& soundKey);
  // The effect last started under the key, at once; nothing for a key that never played.
  static void StopSoundEffect(const std::string& soundKey);
  static void StopSoundEffect(int soundId);
  static bool IsPlaySoundEffect(const std::string& soundKey);
  static bool IsPlaySoundEffect(int soundId);
  static void PauseEffect(const std::string& soundKey);
  static void PauseEffect(int soundId);
  static void ResumeEffect(const std::string& soundKey);
  static void ResumeEffect(int soundId);
  // Background music of a table row, while music is on.
  static void PlayBackground(const std::string& key);

  // The effect id last returned for each sound key (never cleared).
  static const std::map<std::string, int>& SoundIds();
  // The row of the music last handed to the sound manager, or empty.
  static const std::string& BackgroundKey();

  // Native action 7050 answers "1".
  static bool IsAdSdkInitialized();
  // The channel is "TELECOM" or "AUDIT".
  static bool IsAuditPackage();
  // Once per install ("first_rate_show"): asks the native side for the rating prompt.
  static bool ShowFirstTimeRate();
  // Once per install ("register_notification").
  static bool RegisterNotification();

  static std::string GetString(const std::string& key);
  static void Reset(const std::string& language);
  // The template at the path under the parent, its "@" labels emptied; null when there is none.
  static engine::SceneObject* InstantiateDump(const std::string& path, engine::SceneObject* parent);
};
