#pragma once
// The game's sound, music, vibration and touch-feedback switches, kept in the game configuration
// as "1"/"0"; an absent switch reads as on. Also the music of the switch: one tune by sound key,
// started once and then only paused and resumed.
#include <string>

class Voice {
 public:
  static bool GetVoice();
  static bool GetMusic();
  static bool GetVibrator();
  static bool GetTouchFeedback();
  static void SetVoice(bool able);
  // With DoMusic the music follows the switch at once (plays or pauses).
  static void SetMusic(bool able, bool DoMusic = true);
  // Switching on vibrates once, as a sample.
  static void SetVibrator(bool able);
  // Switching on plays one haptic impact, as a sample.
  static void SetTouchFeedback(bool able);

  // Starts BgMusicName once, later resumes it after a pause; nothing while music is off.
  static void PlayBgMusic();
  // Switches to another tune (nothing while music is off).
  static void PlayNewBgMusic(const std::string& musicName);
  static void PauseBackMusic();

  static std::string& BgMusicName();
  static bool& IsPlayingBackMusic();
  static bool& IsPauseBackMusic();
};
