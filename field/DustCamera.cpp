#include "field/DustCamera.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Resources.h"

NZ_DEFINE_COMPONENT(DustCamera) {}

std::string DustCamera::DustTexturePath(int levelIndex) {
  return engine::Resources::persistentDataPath() + "/DustTexture_" + std::to_string(levelIndex) + ".png";
}

void DustCamera::DeletLastDustTexture(int levelIndex) {
  // Without a data folder there is nothing saved to delete.
  if (engine::Resources::persistentDataPath().empty()) return;
  std::error_code ec;
  std::filesystem::remove(DustTexturePath(levelIndex), ec);
}
