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
  void MarkChanged() {
    ++version_;
    regionFrom_ = version_;
    region_ = Region();
  }
  // Pixels [x0, x1) x [y0, y1) changed, and no others.
  void MarkChanged(int x0, int y0, int x1, int y1);

  // A block of pixels, [x0, x1) x [y0, y1).
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // For the one reader that keeps a copy (the window's texture upload): whether every change made
  // after `version` lies inside `out` (empty when nothing changed). The record then starts afresh
  // from the current version, so another reader's older copy is told to take the whole image.
  bool TakeChangedRegion(std::uint64_t version, Region& out) const;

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
  // Every change after version regionFrom_ lies inside region_.
  mutable std::uint64_t regionFrom_ = 0;
  mutable Region region_;
  mutable std::shared_ptr<const TextureAlpha> alpha_;
};

}  // namespace engine
