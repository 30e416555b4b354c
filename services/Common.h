#pragma once
// The sound and ad facade, for now the platform questions: whether the ad SDK has started and
// whether the build runs on a review channel, and the sound calls of the play field, which give no
// effect id until playback joins with the audio module.
#include <string>

class Common {
 public:
  // Native action 7050 answers "1".
  static bool IsAdSdkInitialized();
  // The channel is "TELECOM" or "AUDIT".
  static bool IsAuditPackage();

  // Plays the sound of a key such as "Common:money"; the effect id, or -1.
  static int PlaySoundEffect(const std::string& soundKey);
  static void StopSoundEffect(const std::string& soundKey);
};
