#include "engine/render/Texture.h"

#include <cmath>

namespace engine {

Texture::~Texture() = default;

void Texture::Allocate(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  MarkChanged();
}

int Texture::Fold(int i, int size) const {
  switch (wrapMode) {
    case TextureWrapMode::Repeat: {
      int m = i % size;
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      int m = i % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Clamp: break;
  }
  return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

Color32 Texture::GetPixel32(int x, int y) const {
  x = Fold(x, width_);
  y = Fold(y, height_);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel32(int x, int y, const Color32& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

Color Texture::Fetch(int x, int y) const { return Color(GetPixel32(x, y)); }

Color Texture::Sample(float u, float v, FilterMode mode) const {
  float fx = u * static_cast<float>(width_);
  float fy = v * static_cast<float>(height_);
  if (mode == FilterMode::Point) {
    return Fetch(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
  }
  fx -= 0.5f;
  fy -= 0.5f;
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  Color a = Fetch(x0, y0), b = Fetch(x0 + 1, y0), c = Fetch(x0, y0 + 1), d = Fetch(x0 + 1, y0 + 1);
  return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

}  // namespace engine
