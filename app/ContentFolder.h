#pragma once
// Where the game's shipped content (levels/, resources/, streaming/) is on this machine. The
// runner finds it and hands it to the engine; nothing is compiled in, so a built or installed
// game keeps working wherever it is moved.
#include <string>
#include <vector>

namespace nozzle {

class ContentFolder {
 public:
  // $NOZZLE_CONTENT_DIR when set; else "content" beside the executable (a build tree) or
  // "../share/nozzle/content" from it (an installed game). Empty when none of them holds the
  // content; `looked` then has the folders tried.
  static std::string Locate(std::vector<std::string>* looked = nullptr);
  // True when `dir` has the folders the game reads its levels and resources from.
  static bool Holds(const std::string& dir);
  // The folder of the running executable (empty when it cannot be read).
  static std::string ExecutableDir();
};

}  // namespace nozzle
