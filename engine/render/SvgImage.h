#pragma once
// Vector art read from SVG files and rasterised at the size it is shown, so icons stay crisp.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SvgImage {
 public:
  // Whether the file exists and reads as SVG with a size.
  static bool Parses(const std::string& file);
  // The file drawn into a square stretched to width x height as straight RGBA8 pixels,
  // row 0 at the bottom; empty when the file does not read.
  static std::vector<std::uint8_t> Rasterize(const std::string& file, int width, int height);
};

}  // namespace engine
