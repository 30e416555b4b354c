#pragma once
// An image held on the CPU: pixels with row 0 at the bottom, read and written by colour,
// filled from the active render target (ReadPixels), encoded to PNG and decoded from image
// files. Textures load by resource path from content/resources/<path>.png.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, ARGB32, Alpha8 };

class Texture2D : public Texture {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  ~Texture2D() override;

  // A texture owned by the current engine's resources (released with Destroy).
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                           const std::string& name = "");

  TextureFormat format() const { return format_; }
  bool Reinitialize(int width, int height);

  Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
  // Formats without alpha store it as opaque.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixelBilinear(float u, float v) const;
  // Row by row from the bottom row of the block, left to right.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& colors);
  // Marks the pixels as final for this frame (a window renderer uploads them).
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // Copies the rectangle `source` (pixels, origin bottom left) of the active render target into
  // this texture at (destX, destY). Without an active target nothing is copied (logged).
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  // A real PNG (RGBA, or RGB for formats without alpha).
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Replaces size and pixels from image file bytes; false (logged, texture unchanged) otherwise.
  bool LoadImage(const std::vector<std::uint8_t>& data, bool markNonReadable = false);
  bool LoadImage(const std::uint8_t* data, std::size_t size, bool markNonReadable = false);

 private:
  TextureFormat format_ = TextureFormat::RGBA32;
};

}  // namespace engine
