#pragma once
// The game's sound, music, vibration and touch-feedback switches, kept in the game configuration
// as "1"/"0"; an absent switch reads as on.
class Voice {
 public:
  static bool GetVoice();
  static bool GetMusic();
  static bool GetVibrator();
  static bool GetTouchFeedback();
  static void SetVoice(bool able);
  static void SetMusic(bool able);
  static void SetVibrator(bool able);
  static void SetTouchFeedback(bool able);
};
