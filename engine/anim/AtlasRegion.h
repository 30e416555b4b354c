#pragma once
// One named image in a texture atlas page, in pixels and texture coordinates.
#include <string>

namespace engine {

struct AtlasRegion {
  std::string name;
  std::string page;  // texture the region lives on
  int x = 0, y = 0, width = 0, height = 0;
  int originalWidth = 0, originalHeight = 0;  // before whitespace was stripped; 0: same as the size
  float u = 0, v = 0, u2 = 1, v2 = 1;
  bool rotate = false;

  int fullWidth() const { return originalWidth > 0 ? originalWidth : width; }
  int fullHeight() const { return originalHeight > 0 ? originalHeight : height; }
};

}  // namespace engine
