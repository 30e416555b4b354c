#pragma once
// The saved dust mask of a level: the play field writes it when a level is left unfinished, and the
// level records delete it when that unfinished play is dropped.
#include <string>

class DustTextureFile {
 public:
  // The data folder + "/DustTexture_{levelIndex}.png".
  static std::string Path(int levelIndex);
  // Deletes that level's mask file if it exists.
  static void Delete(int levelIndex);
};
