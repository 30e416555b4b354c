#pragma once
// The sound and ad facade, for now the platform questions: whether the ad SDK has started and
// whether the build runs on a review channel. Sounds join with the audio module.

class Common {
 public:
  // Native action 7050 answers "1".
  static bool IsAdSdkInitialized();
  // The channel is "TELECOM" or "AUDIT".
  static bool IsAuditPackage();
};
