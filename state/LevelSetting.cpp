/*
 * Holds the one level table, loaded on first request or replaced by Init. Init unloads the old
 * table before loading, so fetch pointers into it again afterwards.
 */
#include "state/LevelSetting.h"

#include "engine/core/JsonRecord.h"

namespace {
engine::Ref<LevelSetting>& Slot() {
  static engine::Ref<LevelSetting> instance;
  return instance;
}
}  // namespace

void LevelSetting::Init() {
  if (LevelSetting* old = Slot().get()) engine::Resources::UnloadAsset(old);
  Slot() = engine::LoadSettings<LevelSetting>(kResourceName);
}

LevelSetting* LevelSetting::Instance() {
  // While the slot is empty, each call tries the load again.
  if (!Slot()) Init();
  return Slot().get();
}

int LevelSetting::LevelCount() {
  LevelSetting* s = Instance();
  return s ? static_cast<int>(s->Levels.size()) : 0;
}

LevelConfig* LevelSetting::GetLevelByIndex(int index) {
  LevelSetting* s = Instance();
  if (!s || s->Levels.empty()) return nullptr;
  // With 20 levels, both -1 and 20 give level 0.
  if (index < 0 || index >= static_cast<int>(s->Levels.size())) index = 0;
  return s->Levels[static_cast<std::size_t>(index)].get();
}

NZ_SETTINGS_TEXT(LevelSetting);
NZ_SETTINGS_TEXT(LevelConfig);
