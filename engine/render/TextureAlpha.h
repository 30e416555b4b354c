#pragma once
// The alpha of an RGBA image on its own, one byte a texel, and its ceiling: for each block of
// 4 x 4 texels, the highest alpha that a bilinear read near the block can touch (from one texel
// before the block to two after it, clamped at the edges). A fill that knows a pixel's texel to
// within one can tell from the ceiling alone that the image cannot raise the pixel. Both are
// small, so stamps read far fewer cache lines than from the RGBA texels.
#include <cstdint>
#include <vector>

namespace engine {

class TextureAlpha {
 public:
  static constexpr int kBlockShift = 2;  // blocks of 4 x 4 texels

  // `rgba` holds width x height texels of four bytes.
  TextureAlpha(const std::uint8_t* rgba, int width, int height, std::uint64_t version);

  int width() const { return width_; }
  int height() const { return height_; }
  // The version of the pixels it was built from.
  std::uint64_t version() const { return version_; }
  // Row by row from the bottom.
  const std::uint8_t* alpha() const { return alpha_.data(); }
  // Blocks row by row from the bottom, ceilingWidth() a row.
  const std::uint8_t* ceiling() const { return ceiling_.data(); }
  int ceilingWidth() const { return ceilingWidth_; }

 private:
  int width_, height_;
  std::uint64_t version_;
  int ceilingWidth_, ceilingHeight_;
  std::vector<std::uint8_t> alpha_;
  std::vector<std::uint8_t> ceiling_;
};

}  // namespace engine
