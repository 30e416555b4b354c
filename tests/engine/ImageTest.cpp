// CPU images: pixel access with row 0 at the bottom, PNG round trips that keep orientation, real
// PNG files, and textures loaded by resource path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureSize.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

using namespace engine;

namespace {

class Images : public nztest::EngineFixture {};

// A 3 x 2 image whose every pixel is distinct: red grows to the right, green marks the top row.
std::unique_ptr<Texture2D> MakeGradient() {
  auto t = std::make_unique<Texture2D>(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(80 * x), y ? 200 : 0, 7, static_cast<std::uint8_t>(255 - 60 * x)));
  return t;
}

}  // namespace

TEST_F(Images, PixelsAreAddressedFromTheBottomRowAndClampOrWrap) {
  auto owned = MakeGradient();
  Texture2D& t = *owned;
  EXPECT_EQ(t.GetPixels32()[0], Color32(0, 0, 7, 255));      // bottom-left first
  EXPECT_EQ(t.GetPixels32()[5], Color32(160, 200, 7, 135));  // top-right last
  EXPECT_EQ(t.GetPixel32(5, 9), Color32(160, 200, 7, 135));  // clamped
  t.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(t.GetPixel32(-1, 2), Color32(160, 0, 7, 135));
  std::vector<Color> block = t.GetPixels(1, 1, 2, 1);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(Color32(block[1]), Color32(160, 200, 7, 135));

  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel(0, 0, Color(1, 0, 0, 0.2f));
  EXPECT_EQ(rgb.GetPixel32(0, 0), Color32(255, 0, 0, 255));  // no alpha channel to keep
  t.filterMode = FilterMode::Bilinear;
  Color mid = t.GetPixelBilinear(0.5f, 0.5f);  // centre of the middle column, between rows
  EXPECT_NEAR(mid.r, 80.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(mid.g, 100.0f / 255.0f, 1e-5f);
}

TEST_F(Images, PngRoundTripKeepsOrientationAndIsARealPng) {
  auto owned = MakeGradient();
  Texture2D& t = *owned;
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // The file's first row is the image's top row: width 3, height 2 in the header.
  EXPECT_EQ(png[19], 3);
  EXPECT_EQ(png[23], 2);

  Texture2D back;
  ASSERT_TRUE(back.LoadImage(png));
  ASSERT_EQ(back.width(), 3);
  ASSERT_EQ(back.height(), 2);
  EXPECT_EQ(back.GetPixels32(), t.GetPixels32());

  // Decoding the file as stored (top row first) shows the top row first.
  std::vector<std::uint8_t> raw;
  int w = 0, h = 0;
  ASSERT_TRUE(ImageCodec::Decode(png.data(), png.size(), raw, w, h));
  EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 1], 200);  // stored buffer is bottom-up again: row 1 is the top

  Texture2D rgb(2, 1, TextureFormat::RGB24);
  rgb.SetPixel(1, 0, Color(0, 0, 1));
  Texture2D rgbBack;
  ASSERT_TRUE(rgbBack.LoadImage(rgb.EncodeToPNG()));
  EXPECT_EQ(rgbBack.GetPixel32(1, 0), Color32(0, 0, 255, 255));
}

TEST(ImageCodecPng, LargeImagesOfEveryKindOfRowComeBackExactly) {
  // Flat bands, gradients across and down, and noise: rows that suit each of the row filters,
  // and more compressed data than one pass of the encoder holds.
  const int w = 257, h = 131;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  std::uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      seed = seed * 1664525u + 1013904223u;
      const int band = y / 20;
      const std::uint8_t noise = static_cast<std::uint8_t>(seed >> 24);
      p[0] = band == 0 ? 40 : band == 1 ? static_cast<std::uint8_t>(x) : band == 2 ? static_cast<std::uint8_t>(y * 3) : noise;
      p[1] = band == 3 ? static_cast<std::uint8_t>(x + y) : static_cast<std::uint8_t>(band * 30);
      p[2] = band >= 4 ? noise : static_cast<std::uint8_t>(255 - x);
      p[3] = band == 5 ? static_cast<std::uint8_t>(noise | 1) : 255;
    }
  }
  // Both compressors: the small one's window is far shorter than the image.
  for (const auto& [channels, compressor] :
       {std::pair{4, ImageCodec::Compressor::Standard}, std::pair{3, ImageCodec::Compressor::Standard},
        std::pair{4, ImageCodec::Compressor::Small}, std::pair{3, ImageCodec::Compressor::Small}}) {
    SCOPED_TRACE(channels);
    SCOPED_TRACE(compressor == ImageCodec::Compressor::Small ? "small" : "standard");
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(rgba.data(), w, h, channels, 4, compressor);
    std::vector<std::uint8_t> back;
    int bw = 0, bh = 0;
    ASSERT_TRUE(ImageCodec::Decode(png.data(), png.size(), back, bw, bh));
    ASSERT_EQ(bw, w);
    ASSERT_EQ(bh, h);
    std::vector<std::uint8_t> expected = rgba;
    if (channels == 3)
      for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    EXPECT_EQ(back, expected);
  }
  EXPECT_TRUE(ImageCodec::EncodePng(rgba.data(), w, h, 2).empty());
  EXPECT_TRUE(ImageCodec::EncodePng(nullptr, w, h, 4).empty());
}

TEST_F(Images, BadImageDataLeavesTheTextureAlone) {
  auto owned = MakeGradient();
  Texture2D& t = *owned;
  EXPECT_FALSE(t.LoadImage(std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_FALSE(t.LoadImage(std::vector<std::uint8_t>{}));
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.GetPixel32(2, 1), Color32(160, 200, 7, 135));
}

TEST_F(Images, TexturesLoadByResourcePath) {
  nztest::TempDir content;
  std::filesystem::create_directories(content.path() + "/resources/Tex");
  std::vector<std::uint8_t> png = MakeGradient()->EncodeToPNG();
  std::ofstream(content.path() + "/resources/Tex/Grad.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  Texture2D* tex = nullptr;
  Texture2D* missing = nullptr;
  {
    nztest::ScopedEnv contentDir("NOZZLE_CONTENT_DIR", content.path());
    tex = Resources::Load<Texture2D>("Tex/Grad");
    missing = Resources::Load<Texture2D>("Tex/Missing");
  }
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(tex->name(), "Grad");
  EXPECT_EQ(tex->GetPixel32(2, 1), Color32(160, 200, 7, 135));
  // The interface reads texture sizes without knowing the render types.
  EXPECT_EQ(TextureSize::Of(tex), std::optional<Vector2>(Vector2(3, 2)));
  RenderTexture rt(16, 8);
  EXPECT_EQ(TextureSize::Of(&rt), std::optional<Vector2>(Vector2(16, 8)));
}
