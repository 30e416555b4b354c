#pragma once
// PNG encoding and image decoding (PNG, JPEG, ...) for RGBA8 pixel buffers stored with row 0 at
// the bottom; files keep row 0 at the top, so rows are flipped on the way in and out.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ImageCodec {
 public:
  // The compressor's working memory: Small for an image saved while a level is loaded (the same
  // pixels; the file may differ by a few bytes either way).
  enum class Compressor { Standard, Small };

  // `channels` 4 writes RGBA, 3 writes RGB (alpha dropped). `sourceChannels` 1 reads one alpha
  // byte a pixel instead of RGBA, written as white with that alpha. Empty on failure.
  static std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgbaBottomUp, int width, int height, int channels = 4,
                                             int sourceChannels = 4, Compressor compressor = Compressor::Standard);
  // Decodes into RGBA8, bottom row first. False (logged) when the data is not an image.
  static bool Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgbaBottomUp, int& width,
                     int& height);
};

}  // namespace engine
