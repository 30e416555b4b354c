// Sprites by path: generated shapes, placeholders for the game's sprite folders, failures; native
// sizes of images and raw images; fill rectangles.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Loads sprites by path and measures what images make of them, with a log listener counting
// complaints beside the return values. The fixture hooks the log in SetUp and unhooks it in
// TearDown, so a table row can demand silence or exactly one warning or error. The other tests
// read back pixels, native sizes and filled rectangles, working out the expected numbers from
// sizes they set themselves.
class UiSpriteTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The listener captures this, so the token has to be kept for TearDown to remove it before the
    // fixture object goes away.
    token_ = Log::OnMessage().Add([this](const std::string&, const std::string&, LogType t) {
      if (t == LogType::Warning || t == LogType::Error) ++complaints_;
    });
  }
  void TearDown() override {
    // Removed ahead of the base teardown, so messages logged while the engine shuts down are not
    // counted.
    Log::OnMessage().Remove(token_);
    EngineFixture::TearDown();
  }
  EventToken token_ = 0;
  int complaints_ = 0;
};

}  // namespace

TEST_F(UiSpriteTest, PathsResolveToGeneratedArtPlaceholdersOrNothing) {
  // Rows with found set to false leave name, shape and placeholder unused, because the loop moves
  // on once the load has returned null.
  struct Case {
    const char* path;
    bool found;
    const char* name;
    SpriteShape shape;
    bool placeholder;
    int complaints;
  } cases[] = {
      {"Generated/Star", true, "Star", SpriteShape::Star, false, 0},
      {"Generated/RoundedRect", true, "RoundedRect", SpriteShape::RoundedRect, false, 0},
      {"Texture/Props/Props_Coin", true, "Props_Coin", SpriteShape::Coin, true, 0},
      {"Texture/Vacuum/Vacuum01", true, "Vacuum01", SpriteShape::RoundedRect, true, 0},
      {"Texture/LevelHouse/House3_2", true, "House3_2", SpriteShape::RoundedRect, true, 0},
      {"Texture/Common/Icon_Diamond", true, "Icon_Diamond", SpriteShape::Diamond, true, 0},
      {"Texture/Common/VideoTicket", true, "VideoTicket", SpriteShape::Ticket, true, 0},
      {"Texture/", false, "", SpriteShape::Solid, false, 1},
      {"", false, "", SpriteShape::Solid, false, 1},
      {"Elsewhere/Thing", false, "", SpriteShape::Solid, false, 1},
  };
  for (const auto& c : cases) {
    // The counter belongs to the fixture and runs on, so without this reset the complaint of one
    // failing row would be charged to the next.
    complaints_ = 0;
    Sprite* s = Resources::Load<Sprite>(c.path);
    EXPECT_EQ(s != nullptr, c.found) << c.path;
    EXPECT_EQ(complaints_, c.complaints) << c.path;
    if (!s) continue;
    EXPECT_EQ(s->name(), c.name);
    EXPECT_EQ(s->shape(), c.shape) << c.path;
    EXPECT_EQ(s->isPlaceholder(), c.placeholder) << c.path;
    EXPECT_EQ(Resources::Load<Sprite>(c.path), s);  // one shared instance per path
  }
  EXPECT_EQ(SpriteLibrary::Generated(SpriteShape::Circle)->rect(), Rect(0, 0, 64, 64));
  EXPECT_EQ(SpriteLibrary::Generated(SpriteShape::RoundedRect)->border(), Vector4(16, 16, 16, 16));
}

TEST_F(UiSpriteTest, GeneratedArtRasterisesDeterministically) {
  Sprite* circle = SpriteLibrary::Generated(SpriteShape::Circle);
  auto px = circle->Rasterize(8, 8);
  ASSERT_EQ(px.size(), 8u * 8u * 4u);
  // Four bytes per pixel, row by row, with alpha last: pixel (4, 4) is byte (4 * 8 + 4) * 4 + 3 =
  // 147. The circle covers the middle and leaves the corners clear.
  auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>((y * 8 + x) * 4 + 3)]; };
  EXPECT_EQ(alpha(4, 4), 255);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(7, 7), 0);
  EXPECT_EQ(circle->Rasterize(8, 8), px);
  Sprite* coin = Resources::Load<Sprite>("Texture/Props/Props_Coin");
  auto c = coin->Rasterize(4, 4);
  // Pixel (1, 1) of a 4 x 4 image starts at byte 20, its red channel.
  EXPECT_EQ(c[static_cast<std::size_t>((1 * 4 + 1) * 4 + 0)], Color32(coin->baseColor()).r);
}

TEST_F(UiSpriteTest, NativeSizesAndFillRectangles) {
  SceneObject* root = SceneObject::Create("UIRoot", nullptr, RectTransform::StaticType());
  auto* scaler = root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>();
  SpriteLibrary::Definition def;
  def.pixelSize = Vector2(200, 120);
  def.pixelsPerUnit = 100;
  SpriteLibrary::Define("Texture/Test/Wide", def);

  SceneObject* o = SceneObject::Create("Image", &root->transform(), RectTransform::StaticType());
  auto* rt = static_cast<RectTransform*>(&o->transform());
  // Stretched anchors on purpose: SetNativeSize has to bring them together, or the size would
  // still depend on the parent.
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  auto* image = o->AddComponent<Image>();
  image->SetSprite(Resources::Load<Sprite>("Texture/Test/Wide"));
  image->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), Vector2(200, 120));
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  // Native size is pixels * reference / pixelsPerUnit, so 200 x 120 becomes 200 * 200 / 100 = 400
  // by 120 * 200 / 100 = 240.
  scaler->SetReferencePixelsPerUnit(200);  // sprites at half the pixels per canvas unit
  image->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), Vector2(400, 240));

  rt->SetSizeDelta(Vector2(200, 100));
  image->SetType(Image::Type::Filled);
  // The image spans -100..100 by -50..50. A quarter of the width is 50, starting at x = -100 for
  // origin 0 and at 100 - 50 = 50 for origin 1. Vertical fills grow from the bottom for origin 0
  // and from the top for origin 1. A radial fill keeps the full rectangle whatever the amount
  // here.
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect rect;
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
      {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
      {Image::FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}},
      {Image::FillMethod::Radial360, 0, 0.5f, {-100, -50, 200, 100}},
  };
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    EXPECT_EQ(image->filledRect(), c.rect);
  }
  // Amounts above one are clamped, not stored.
  image->SetFillAmount(3.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

  auto* raw = SceneObject::Create("Raw", &root->transform(), RectTransform::StaticType())->AddComponent<RawImage>();
  RenderTexture texture(256, 64);
  raw->SetTexture(&texture);
  // Only the part of the texture inside the UV rectangle counts towards the native size: 256 * 0.5
  // = 128 wide, 64 * 1 = 64 high.
  raw->SetUVRect(Rect(0, 0, 0.5f, 1));
  EXPECT_EQ(raw->textureSize(), Vector2(256, 64));
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform()->rect().size(), Vector2(128, 64));
}
