/*
 * Splits the path at each '/' and refuses it at the first segment that isn't a plain name; the
 * text alone decides, without touching the disk.
 */
#include "engine/core/RelativePath.h"

namespace engine {

bool RelativePath::IsSafe(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    // For "a/" the next segment is empty, so a trailing slash is refused.
    start = slash + 1;
  }
}

}  // namespace engine
