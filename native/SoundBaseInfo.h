#pragma once
// One row of a sound table as the sound manager plays it. A fresh row is all empty: texts unset,
// numbers 0 (the volume too) and flags false.
#include <string>

namespace BRISEL {

struct SoundBaseInfo {
  std::string Key;       // ids of the key-based plays are filed under it
  std::string Category;  // free; not read
  std::string Name;      // a clip name, or several joined by ':'
  // Which of several names plays: "NoRepetitionRandom", "NormalRandom", anything else in turn.
  std::string PlayMode;
  float Duration = 0;  // not read
  float Delay = 0;     // seconds before the source and its fade-in start
  bool IsLoop = false;
  std::string MutexSoundID;         // comma-separated keys that refuse this sound while they play
  std::string MutexAndStopSoundID;  // comma-separated keys stopped before this sound
  float Volume = 0;                 // the fade-in's target; the one-shot volume
  int FadeInCurveId = 0;
  int FadeOutCurveId = 0;
  float FadeInTime = 0;   // 0: at the volume at once
  float FadeOutTime = 0;  // a soft stop's fade
  float PitchMin = 0;     // not read
  float PitchMax = 0;     // not read
};

}  // namespace BRISEL
