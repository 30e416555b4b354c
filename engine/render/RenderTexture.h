#pragma once
// A render target held on the CPU as RGBA8 pixels (row 0 at the bottom). Cameras can draw into
// one; the dust mask and screen captures read them back.
#include <cstdint>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class RenderTexture : public Asset {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height) { Resize(width, height); }
  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  }
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_ = 1;
  int height_ = 1;
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(4, 0);
};

}  // namespace engine
