#pragma once
// Base of the CPU images: RGBA8 pixels (or alpha alone, one byte a pixel, read as white), row 0 at
// the bottom, with the sampling settings that immediate-mode drawing and blits use.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"

namespace engine {

class TextureAlpha;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Asset {
 public:
  Texture() = default;
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes a pixel: 4 (RGBA) or 1 (alpha alone; its colour reads as white).
  int channels() const { return channels_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Texel at (x, y), folded into the texture by the wrap mode.
  Color32 GetPixel32(int x, int y) const;
  // Writes one texel; outside the texture nothing happens.
  void SetPixel32(int x, int y, const Color32& c);
  // Filtered colour at texture coordinates (u, v), (0, 0) the bottom-left corner.
  Color Sample(float u, float v) const { return Sample(u, v, filterMode); }
  Color Sample(float u, float v, FilterMode mode) const;

  // Bumped whenever the pixels change through the engine (a window renderer re-uploads then).
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  // The alpha of the current pixels of a four-byte texture on its own (null for others), built
  // again on first use after a change of version.
  const TextureAlpha* alphaPlanes() const;

 protected:
  void Allocate(int width, int height);
  int Fold(int i, int size) const;

  int width_ = 1;
  int height_ = 1;
  int channels_ = 4;
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(4, 0);
  std::uint64_t version_ = 0;

 private:
  mutable std::shared_ptr<const TextureAlpha> alpha_;
};

}  // namespace engine
