/*
 * Stores, reads and filters the texels of a CPU image and keeps the record of what changed in it.
 * A version number ties the parts together: marking a change raises it, the cached alpha is
 * rebuilt when its own version differs, and the region record tells a reader which block to copy.
 * Writing texels does not raise the version, so writers mark the change afterwards or readers keep
 * their old copies.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureAlpha.h"

namespace engine {

Texture::~Texture() = default;

// The cache is replaced when version or size differ, so the returned pointer must not be kept
// across a change followed by another call.
const TextureAlpha* Texture::alphaPlanes() const {
  if (channels_ != 4 || pixels_.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
    return nullptr;
  if (!alpha_ || alpha_->version() != version_ || alpha_->width() != width_ || alpha_->height() != height_)
    alpha_ = std::make_shared<const TextureAlpha>(pixels_.data(), width_, height_, version_);
  return alpha_.get();
}

// Grows one bounding box: blocks {0, 0, 2, 2} and {6, 6, 8, 8} are recorded as {0, 0, 8, 8}. The
// version rises even when the clamped block is empty.
void Texture::MarkChanged(int x0, int y0, int x1, int y1) {
  ++version_;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  if (x0 >= x1 || y0 >= y1) return;
  if (region_.empty()) {
    region_ = {x0, y0, x1, y1};
    return;
  }
  region_.x0 = std::min(region_.x0, x0);
  region_.y0 = std::min(region_.y0, y0);
  region_.x1 = std::max(region_.x1, x1);
  region_.y1 = std::max(region_.y1, y1);
}

bool Texture::TakeChangedRegion(std::uint64_t version, Region& out) const {
  // With regionFrom_ 5 and version_ 8, a copy made at 5 to 8 can be patched from the region, but
  // one made at 4 misses changes that are no longer recorded.
  const bool known = version >= regionFrom_ && version <= version_;
  out = region_;
  regionFrom_ = version_;
  region_ = Region();
  return known;
}

void Texture::Allocate(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  // Old content is not kept: all bytes become 0. The byte count follows channels_, which must be
  // set beforehand.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * channels_, 0);
  MarkChanged();
}

int Texture::Fold(int i, int size) const {
  switch (wrapMode) {
    case TextureWrapMode::Repeat: {
      // The remainder of a negative index is negative in C++: for size 4, -1 gives -1 and then 3.
      int m = i % size;
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      int m = i % period;
      if (m < 0) m += period;
      // For size 4 the period is 8: index 4 reads texel 3, and -1 becomes 7 and reads texel 0, so
      // edge texels appear twice in a row.
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Clamp: break;
  }
  return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

Color32 Texture::GetPixel32(int x, int y) const {
  x = Fold(x, width_);
  y = Fold(y, height_);
  const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
  if (channels_ == 1) return Color32(255, 255, 255, pixels_[at]);
  const std::uint8_t* p = &pixels_[at * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel32(int x, int y, const Color32& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
  if (channels_ == 1) {
    pixels_[at] = c.a;
    return;
  }
  std::uint8_t* p = &pixels_[at * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}


Color Texture::Sample(float u, float v, FilterMode mode) const {
  constexpr float kInv255 = 1.0f / 255.0f;
  float fx = u * static_cast<float>(width_);
  float fy = v * static_cast<float>(height_);
  if (mode == FilterMode::Point) {
    int x = Fold(static_cast<int>(std::floor(fx)), width_), y = Fold(static_cast<int>(std::floor(fy)), height_);
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    if (channels_ == 1) return Color(1.0f, 1.0f, 1.0f, pixels_[at] * kInv255);
    const std::uint8_t* p = &pixels_[at * 4];
    return Color(p[0] * kInv255, p[1] * kInv255, p[2] * kInv255, p[3] * kInv255);
  }
  // Texel centres lie at half units. At width 4, u = 0.5 gives 2 and then 1.5, an even blend of
  // texels 1 and 2.
  fx -= 0.5f;
  fy -= 0.5f;
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  // Each neighbour is folded on its own, so under Repeat the last column blends with the first.
  int x0 = Fold(static_cast<int>(x0f), width_), x1 = Fold(static_cast<int>(x0f) + 1, width_);
  int y0 = Fold(static_cast<int>(y0f), height_), y1 = Fold(static_cast<int>(y0f) + 1, height_);
  if (channels_ == 1) {
    const int a = pixels_[static_cast<std::size_t>(y0) * width_ + x0], b = pixels_[static_cast<std::size_t>(y0) * width_ + x1];
    const int c = pixels_[static_cast<std::size_t>(y1) * width_ + x0], d = pixels_[static_cast<std::size_t>(y1) * width_ + x1];
    float bottom = a + (b - a) * tx;
    float top = c + (d - c) * tx;
    return Color(1.0f, 1.0f, 1.0f, (bottom + (top - bottom) * ty) * kInv255);
  }
  const std::uint8_t* a = &pixels_[(static_cast<std::size_t>(y0) * width_ + x0) * 4];
  const std::uint8_t* b = &pixels_[(static_cast<std::size_t>(y0) * width_ + x1) * 4];
  const std::uint8_t* c = &pixels_[(static_cast<std::size_t>(y1) * width_ + x0) * 4];
  const std::uint8_t* d = &pixels_[(static_cast<std::size_t>(y1) * width_ + x1) * 4];
  float out[4];
  for (int i = 0; i < 4; ++i) {
    float bottom = a[i] + (b[i] - a[i]) * tx;
    float top = c[i] + (d[i] - c[i]) * tx;
    out[i] = (bottom + (top - bottom) * ty) * kInv255;
  }
  return Color(out[0], out[1], out[2], out[3]);
}

}  // namespace engine
