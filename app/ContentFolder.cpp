/*
 * Builds a short list of candidate folders, from the environment or else from the executable's
 * place, and returns the first one that passes the two-subfolder test.
 */
#include "app/ContentFolder.h"

#include <cstdlib>
#include <filesystem>

namespace nozzle {

namespace fs = std::filesystem;

bool ContentFolder::Holds(const std::string& dir) {
  std::error_code ec;
  // An empty name is refused first, since joined with "levels" it would test the working
  // directory.
  return !dir.empty() && fs::is_directory(fs::path(dir) / "levels", ec) &&
         fs::is_directory(fs::path(dir) / "resources", ec);
}

std::string ContentFolder::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string ContentFolder::Locate(std::vector<std::string>* looked) {
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("NOZZLE_CONTENT_DIR"); env && *env) {
    candidates.push_back(env);  // an explicit folder is the only one looked at
  } else if (std::string exe = ExecutableDir(); !exe.empty()) {
    candidates.push_back((fs::path(exe) / "content").string());
    // From /opt/game/bin this gives /opt/game/share/nozzle/content; the ".." is folded as text,
    // without following links.
    candidates.push_back((fs::path(exe) / ".." / "share" / "nozzle" / "content").lexically_normal().string());
  }
  for (const std::string& dir : candidates)
    if (Holds(dir)) return dir;
  if (looked) *looked = candidates;
  return {};
}

}  // namespace nozzle
