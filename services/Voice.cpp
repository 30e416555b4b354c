/*
 * Keeps the player's feedback switches in the game configuration and steers the background music
 * by them. The music state is three shared values: the tune's key, whether it was started and
 * whether it is paused. PlayBgMusic uses them to choose between starting, resuming and doing
 * nothing.
 */
#include "services/Voice.h"

#include "base/PerRun.h"
#include "native/BZNative.h"
#include "native/KTSound2D.h"
#include "services/Common.h"
#include "services/GameTools.h"

namespace {
struct Statics {
  std::string BgMusicName = "BGM:bg";
  bool IsPlayingBackMusic = false;
  bool IsPauseBackMusic = false;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
// Only the exact text "1" reads as on; any other stored value is off.
bool Get(const char* key) { return GameTools::GetConfig(key, "1") == "1"; }
void Set(const char* key, bool able) { GameTools::SetConfig(key, able ? "1" : "0"); }
}  // namespace

std::string& Voice::BgMusicName() { return S().BgMusicName; }
bool& Voice::IsPlayingBackMusic() { return S().IsPlayingBackMusic; }
bool& Voice::IsPauseBackMusic() { return S().IsPauseBackMusic; }

bool Voice::GetVoice() { return Get("GameSetting_voice"); }
bool Voice::GetMusic() { return Get("GameSetting_music"); }
bool Voice::GetVibrator() { return Get("GameSetting_vibrator"); }
bool Voice::GetTouchFeedback() { return Get("GameSetting_touchFeedback"); }
void Voice::SetVoice(bool able) { Set("GameSetting_voice", able); }

void Voice::SetMusic(bool able, bool DoMusic) {
  // Stored first, because PlayBgMusic reads the switch again and would return at once on the old
  // "off".
  Set("GameSetting_music", able);
  if (!DoMusic) return;
  if (able)
    PlayBgMusic();
  else
    PauseBackMusic();
}

void Voice::SetVibrator(bool able) {
  Set("GameSetting_vibrator", able);
  if (able) BRISEL::BZNative::Instance().Vibrate();
}

void Voice::SetTouchFeedback(bool able) {
  Set("GameSetting_touchFeedback", able);
  if (able) BRISEL::BZNative::Instance().PlayUIImpactFeedback(1);
}

void Voice::PlayBgMusic() {
  if (!GetMusic()) return;
  Statics& s = S();
  // A pause leaves this flag set, so the tune is started once here and later calls resume it; a
  // call while it is already running changes nothing.
  if (!s.IsPlayingBackMusic) {
    Common::PlayBackground(s.BgMusicName);
    s.IsPlayingBackMusic = true;
    return;
  }
  if (s.IsPauseBackMusic) {
    KTSound2D::ResumeBackgroundMusic();
    s.IsPauseBackMusic = false;
  }
}

void Voice::PlayNewBgMusic(const std::string& musicName) {
  // While music is off the new name is not kept either, so a later PlayBgMusic still uses the
  // previous tune.
  if (!GetMusic()) return;
  Statics& s = S();
  s.BgMusicName = musicName;
  s.IsPlayingBackMusic = true;
  // The new tune starts playing, so a pause left from the old one must not cause a resume later.
  s.IsPauseBackMusic = false;
  Common::PlayBackground(musicName);
}

void Voice::PauseBackMusic() {
  S().IsPauseBackMusic = true;
  KTSound2D::PauseBackgroundMusic();
}
