#pragma once
// The sound and ad facade: sound keys such as "Common:button" through the sound table, and the
// platform questions per game (whether the ad SDK has started, whether the build runs on a review
// channel). Handing the chosen clip to the sound manager joins with its playback; until then a
// play is decided and given its effect id here.
#include <map>
#include <string>

class Common {
 public:
  // The key's row; the effect id, or -1 (sound off, unknown key, no clip name).
  static int PlaySoundEffect(const std::string& soundKey);
  // Background music of a table row, while music is on.
  static void PlayBackground(const std::string& key);
  // The effect id last returned for each sound key.
  static const std::map<std::string, int>& SoundIds();
  // The row of the music last started, or empty.
  static const std::string& BackgroundKey();

  // Native action 7050 answers "1".
  static bool IsAdSdkInitialized();
  // The channel is "TELECOM" or "AUDIT".
  static bool IsAuditPackage();
};
