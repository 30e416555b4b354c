/*
 * Loads the settings object once and hands out that same instance, retrying while its file cannot
 * be read. The two camera tools overwrite offsets in that instance in memory; nothing here writes
 * them back to the file.
 */
#include "state/GameSetting.h"

#include <optional>

#include "base/PerRun.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

std::optional<engine::Vector3> CameraOffsetFromPlayer() {
  engine::Camera* camera = engine::Camera::main();
  engine::SceneObject* player = engine::SceneObject::FindWithTag("Player");
  if (!camera || !player) return std::nullopt;
  return camera->transform().position() - player->transform().position();
}

}  // namespace

bool GameSetting::SetCameraFollowDir() {
  auto offset = CameraOffsetFromPlayer();
  if (offset) m_CameraFollowDir = *offset;
  return offset.has_value();
}

bool GameSetting::SetCameraUpgradeDir() {
  auto offset = CameraOffsetFromPlayer();
  if (offset) m_CameraUpgradeDir = *offset;
  return offset.has_value();
}

GameSetting* GameSetting::Instance() {
  static engine::Ref<GameSetting> loaded;
  static engine::Ref<GameSetting> lastFailed;
  if (GameSetting* g = loaded.get()) return g;
  // The first failed call returns the defaults and remembers the object; a later call that gets
  // the same object reads the file again.
  GameSetting* g = engine::LoadSettings<GameSetting>("Game Setting");
  // The cache holds the defaults after a failed read; a later read tries the file again.
  if (g && !g->loadedFromFile() && g == lastFailed.get()) engine::ReadJsonAssetAgain(*g);
  if (g && g->loadedFromFile()) {
    // Only a successful read is kept here, since keeping the defaults would end the retries.
    loaded = g;
  } else {
    lastFailed = g;
  }
  return g;
}

bool& GameSetting::GM_HintNoVideo() {
  static PerRun<bool> flag;
  return *flag;
}

NZ_SETTINGS_TEXT(GameSetting);
