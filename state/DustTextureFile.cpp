#include "state/DustTextureFile.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

std::string DustTextureFile::Path(int levelIndex) {
  return engine::Resources::persistentDataPath() + "/DustTexture_" + std::to_string(levelIndex) + ".png";
}

void DustTextureFile::Delete(int levelIndex) {
  // Without a data folder there is nothing saved to delete.
  if (engine::Resources::persistentDataPath().empty()) return;
  std::error_code ec;
  std::filesystem::remove(Path(levelIndex), ec);
  // A mask that could not be written is not owed any more once its play is dropped.
  if (engine::Engine* e = engine::Engine::Current()) e->NoteFileSaved(Path(levelIndex), true);
}
