/*
 * Loads, creates, edits and encodes images that keep four bytes a pixel whatever their format.
 * Pixel writes go through SetPixel32, which drops positions outside the image, while reads by
 * position are folded by the wrap mode. For RGB24 the writing methods force alpha to 255. Edits
 * and ReadPixels leave the version alone, so Apply must follow before version-based readers notice
 * them; LoadImage marks the change itself.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureSize.h"

namespace engine {

namespace {
std::unique_ptr<Asset> LoadTexture(const std::string& path) {
  // Looks for a dot after the last slash only, so a dot in a folder name does not count:
  // "icons/star" reads "icons/star.png". Without a slash, npos + 1 wraps to 0 and the whole path
  // is searched.
  bool hasExtension = path.size() > 4 && path.find('.', path.find_last_of('/') + 1) != std::string::npos;
  auto bytes = Resources::ReadResourceText(hasExtension ? path : path + ".png");
  if (!bytes) return nullptr;
  auto tex = std::make_unique<Texture2D>();
  if (!tex->LoadImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())) return nullptr;
  // The identity is the path as asked for, without the added extension.
  tex->SetIdentity(path);
  return tex;
}

// The initialiser runs for its side effects, which make Texture2D known to the resource loader and
// to the size lookup.
const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<Texture2D>(&LoadTexture);
  TextureSize::Register<Texture2D>();  // raw images and sprites read sizes through it
  return true;
}();
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format) {
  (void)mipChain;
  Allocate(width, height);
  if (format_ == TextureFormat::RGB24) {
    // Allocate zeroes all bytes, so alpha, each fourth byte from index 3, is raised to opaque
    // here.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  }
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, const std::string& name) {
  (void)g_loaderRegistered;
  static std::uint64_t counter = 0;
  // The counter keeps paths apart when names repeat: the first unnamed texture is
  // "Generated/Texture2D/1/Texture".
  std::string path = "Generated/Texture2D/" + std::to_string(++counter) + "/" + (name.empty() ? "Texture" : name);
  return Resources::Add<Texture2D>(path, std::make_unique<Texture2D>(width, height, format));
}

bool Texture2D::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  Allocate(width, height);
  return true;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  Color32 c(color);
  if (format_ == TextureFormat::RGB24) c.a = 255;
  SetPixel32(x, y, c);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Bilinear whatever the filter mode says, as the name promises.
  return Sample(u, v, FilterMode::Bilinear);
}

// Positions outside the image are not skipped but read through the wrap mode, so the result has w
// * h entries for a positive block size.
std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (w <= 0 || h <= 0) return out;
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
  if (w <= 0 || h <= 0 || colors.size() < static_cast<std::size_t>(w) * h) {
    Log::Error("Texture2D::SetPixels: the colour array is smaller than the block");
    return;
  }
  // Colours are indexed by their place in the block, so pixels that fall outside the texture are
  // dropped without shifting the others.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, colors[static_cast<std::size_t>(j) * w + i]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(static_cast<std::size_t>(width_) * height_);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = Color32(pixels_[i * 4], pixels_[i * 4 + 1], pixels_[i * 4 + 2], pixels_[i * 4 + 3]);
  return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() < static_cast<std::size_t>(width_) * height_) {
    Log::Error("Texture2D::SetPixels32: the colour array is smaller than the texture");
    return;
  }
  // Colours beyond width * height are ignored.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Color32 c = colors[static_cast<std::size_t>(y) * width_ + x];
      if (format_ == TextureFormat::RGB24) c.a = 255;
      SetPixel32(x, y, c);
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  (void)updateMipmaps;
  (void)makeNoLongerReadable;
  // Marks the whole image, so a reader with an older copy is told to take everything, even after a
  // single SetPixel.
  MarkChanged();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps) {
  (void)recalculateMipMaps;
  RenderTexture* src = RenderTexture::active();
  if (!src) {
    Log::Error("ReadPixels: no render target is active");
    return;
  }
  // Floor keeps negative origins consistent: -0.5 becomes -1, where a plain cast would give 0.
  // Width and height are cut to whole pixels.
  const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int j = 0; j < h; ++j) {
    int ry = sy + j, dy = destY + j;
    // Rows and columns outside either image are skipped and leave the destination as it was. With
    // source.x = -2, the first two columns are skipped and copying starts at destX + 2.
    if (ry < 0 || ry >= src->height() || dy < 0 || dy >= height_) continue;
    for (int i = 0; i < w; ++i) {
      int rx = sx + i, dx = destX + i;
      if (rx < 0 || rx >= src->width() || dx < 0 || dx >= width_) continue;
      Color32 c = src->GetPixel32(rx, ry);
      if (format_ == TextureFormat::RGB24) c.a = 255;
      SetPixel32(dx, dy, c);
    }
  }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
  return ImageCodec::EncodePng(pixels_.data(), width_, height_, channels);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data, bool markNonReadable) {
  return LoadImage(data.data(), data.size(), markNonReadable);
}

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size, bool markNonReadable) {
  (void)markNonReadable;
  // Decoding goes into locals, so a failure returns before size, pixels or format have been
  // touched.
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ImageCodec::Decode(data, size, rgba, w, h)) return false;
  width_ = w;
  height_ = h;
  pixels_ = std::move(rgba);
  // The loaded image brings its own alpha, so a texture that was RGB24 stops forcing it to 255.
  format_ = TextureFormat::RGBA32;
  MarkChanged();
  return true;
}

}  // namespace engine
