#include "engine/render/ImageCodec.h"

#include <cstring>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> ImageCodec::EncodePng(const std::uint8_t* rgba, int width, int height, int channels) {
  std::vector<std::uint8_t> out;
  if (!rgba || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
  // Top row first, as files store it. RGBA rows are read bottom-up in place (a negative stride);
  // only RGB needs a converted copy.
  const std::size_t rowOut = static_cast<std::size_t>(width) * channels;
  if (channels == 4) {
    const std::uint8_t* top = rgba + (static_cast<std::size_t>(height) - 1) * rowOut;
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, channels, top, -static_cast<int>(rowOut))) {
      Log::Error("PNG encoding failed");
      out.clear();
    }
    return out;
  }
  std::vector<std::uint8_t> flipped(rowOut * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = rgba + static_cast<std::size_t>(height - 1 - y) * width * 4;
    std::uint8_t* dst = flipped.data() + static_cast<std::size_t>(y) * rowOut;
    if (channels == 4) {
      std::memcpy(dst, src, rowOut);
    } else {
      for (int x = 0; x < width; ++x) {
        dst[x * 3] = src[x * 4];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
      }
    }
  }
  if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, channels, flipped.data(), static_cast<int>(rowOut))) {
    Log::Error("PNG encoding failed");
    out.clear();
  }
  return out;
}

bool ImageCodec::Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
                        int& height) {
  if (!data || size == 0 || size > 0x7fffffff) {
    Log::Error("Image decoding failed: no data");
    return false;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!pixels) {
    Log::Error(std::string("Image decoding failed: ") + stbi_failure_reason());
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  rgba.resize(row * h);
  for (int y = 0; y < h; ++y) std::memcpy(rgba.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + y * row, row);
  stbi_image_free(pixels);
  width = w;
  height = h;
  return true;
}

}  // namespace engine
