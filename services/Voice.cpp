#include "services/Voice.h"

#include "state/GameTools.h"

namespace {
bool Get(const char* key) { return GameTools::GetConfig(key, "1") == "1"; }
void Set(const char* key, bool able) { GameTools::SetConfig(key, able ? "1" : "0"); }
}  // namespace

bool Voice::GetVoice() { return Get("GameSetting_voice"); }
bool Voice::GetMusic() { return Get("GameSetting_music"); }
bool Voice::GetVibrator() { return Get("GameSetting_vibrator"); }
bool Voice::GetTouchFeedback() { return Get("GameSetting_touchFeedback"); }
void Voice::SetVoice(bool able) { Set("GameSetting_voice", able); }
void Voice::SetMusic(bool able) { Set("GameSetting_music", able); }
void Voice::SetVibrator(bool able) { Set("GameSetting_vibrator", able); }
void Voice::SetTouchFeedback(bool able) { Set("GameSetting_touchFeedback", able); }
