/*
 * Copies the alpha out of RGBA texels and computes each block's ceiling in two passes, across rows
 * and then down columns. The object is a snapshot, so it carries the version of the pixels it was
 * built from.
 */
#include "engine/render/TextureAlpha.h"

#include <algorithm>

namespace engine {

// Block counts round up: width 10 gives (9 >> 2) + 1 = 3. Width and height must be at least 1.
TextureAlpha::TextureAlpha(const std::uint8_t* rgba, int width, int height, std::uint64_t version)
    : width_(width), height_(height), version_(version),
      ceilingWidth_(((width - 1) >> kBlockShift) + 1), ceilingHeight_(((height - 1) >> kBlockShift) + 1),
      alpha_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      ceiling_(static_cast<std::size_t>(ceilingWidth_) * static_cast<std::size_t>(ceilingHeight_)) {
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = rgba[i * 4 + 3];
  constexpr int kBlock = 1 << kBlockShift;
  // Along rows, then along columns: a block's maximum is the maximum of its rows' maxima.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(ceilingWidth_) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int bx = 0; bx < ceilingWidth_; ++bx) {
      std::uint8_t m = 0;
      // Block 1 covers texels 4 to 7 and scans 3 to 9. Two passes read at most 7 + 7 values a
      // block instead of 49.
      for (int x = std::max(0, bx * kBlock - 1); x <= std::min(width - 1, bx * kBlock + kBlock + 1); ++x)
        m = std::max(m, alpha_[y * w + x]);
      rows[static_cast<std::size_t>(y) * ceilingWidth_ + bx] = m;
    }
  for (int by = 0; by < ceilingHeight_; ++by)
    for (int bx = 0; bx < ceilingWidth_; ++bx) {
      std::uint8_t m = 0;
      for (int y = std::max(0, by * kBlock - 1); y <= std::min(height - 1, by * kBlock + kBlock + 1); ++y)
        m = std::max(m, rows[static_cast<std::size_t>(y) * ceilingWidth_ + bx]);
      ceiling_[static_cast<std::size_t>(by) * ceilingWidth_ + bx] = m;
    }
}

}  // namespace engine
