#include "state/GameSetting.h"

#include "base/PerRun.h"

GameSetting* GameSetting::Instance() {
  static engine::Ref<GameSetting> loaded;
  if (GameSetting* g = loaded.get()) return g;
  GameSetting* g = engine::LoadSettings<GameSetting>("Game Setting");
  if (g && g->loadedFromFile()) loaded = g;
  return g;
}

bool& GameSetting::GM_HintNoVideo() {
  static PerRun<bool> flag;
  return *flag;
}
