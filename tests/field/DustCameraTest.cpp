// The dust mask: where a wipe target stamps the mask (world x and z to mask pixels, the point ahead
// of the target, the overlay's edges), stamps that accumulate after the first frame's clear, the
// stamp scale set by the vacuum's power booster, the saved mask file per level with its restore a
// second after entry (also when focus goes within that second), deleting a level's file, the
// overlay's fade, and the shipped levels' dust over the floor.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/templates/DustLayer.h"
#include "content/templates/LevelBuilder.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "field/DustCamera.h"
#include "field/VacuumUnit.h"
#include "state/LevelConfig.h"
#include "tests/field/FieldFixture.h"

using engine::Color32;
using engine::RenderTexture;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Painted mask pixels (alpha above 0) and their bounding box.
struct Painted {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  Vector2 centre() const { return Vector2((x0 + x1 + 1) * 0.5f, (y0 + y1 + 1) * 0.5f); }
};

Painted PaintedIn(const RenderTexture& mask, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = mask.width();
  if (y1 < 0) y1 = mask.height();
  Painted p;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (mask.GetPixel32(x, y).a == 0) continue;
      ++p.count;
      p.x0 = std::min(p.x0, x), p.y0 = std::min(p.y0, y), p.x1 = std::max(p.x1, x), p.y1 = std::max(p.y1, y);
    }
  return p;
}

class DustMask : public nztest::FieldFixture {
 protected:
  // The overlay covers world x 2..10 and z -3..1 (8 x 4 m, so 800 x 400 overlay pixels); the mask
  // has 10 pixels per metre; the eraser is an opaque 30-pixel square, three mask pixels across.
  static constexpr float kX = 2.0f, kZ = -3.0f, kW = 8.0f, kD = 4.0f;
  static constexpr int kMaskW = 80, kMaskH = 40, kBrush = 30;

  DustCamera* Build(int maskW = kMaskW, int maskH = kMaskH) {
    SceneObject* overlay = SceneObject::Create("DustOverlay");
    overlay->transform().SetPosition(Vector3(kX, 0.004f, kZ));
    overlay->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    const std::string path = "Test/Dust/" + std::to_string(++built_);
    auto sprite = engine::Sprite::Create(path, engine::Rect(0, 0, kW * 100, kD * 100), 100.0f, Vector2(0, 0));
    engine::Sprite* s = engine::Resources::Add<engine::Sprite>(path, std::move(sprite));
    auto* renderer = overlay->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(s);
    mask_ = RenderTexture::Create(maskW, maskH, 0, engine::RenderTextureFormat::Alpha8);
    engine::Material* look = engine::Material::Create("Sprites/DustMask");
    look->SetFloat("_Alpha", 1.0f);
    look->SetTexture("_MaskTex", mask_);
    renderer->SetSharedMaterial(look);

    engine::Texture2D* brush = engine::Texture2D::Create(kBrush, kBrush);
    for (int y = 0; y < kBrush; ++y)
      for (int x = 0; x < kBrush; ++x) brush->SetPixel32(x, y, Color32(255, 255, 255, 255));
    engine::Material* eraser = engine::Material::Create("Eraser");
    eraser->blendMode = engine::BlendMode::Max;
    eraser->SetMainTexture(brush);

    SceneObject* camObj = SceneObject::Create("DustCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::Nothing;
    cam->cullingMask = 0;
    cam->targetTexture = mask_;
    auto* dust = camObj->AddComponent<DustCamera>();
    dust->targetSprite = renderer;
    dust->EraserMaterial = eraser;
    overlay_ = renderer;
    return dust;
  }

  // A wipe target at `at`, turned by `yaw` degrees.
  static engine::Transform* Wiper(const Vector3& at, float yaw = 0.0f) {
    SceneObject* o = SceneObject::Create("Wiper");
    o->transform().SetPosition(at);
    o->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    return &o->transform();
  }

  // World x or z of the centre of mask pixel i.
  static float WorldX(int px) { return kX + (static_cast<float>(px) + 0.5f) / 10.0f; }
  static float WorldZ(int py) { return kZ + (static_cast<float>(py) + 0.5f) / 10.0f; }

  LevelConfig* Level(int index) {
    auto& level = nztest::AddAsset<LevelConfig>("Test/Dust/Level" + std::to_string(index));
    level.Index = index;
    GameManager::SetCurrentLevel(&level);
    return &level;
  }

  static std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void LoseFocus() {
    engine().SetApplicationFocus(false);
    Step();
    engine().SetApplicationFocus(true);
    Step();
  }

  RenderTexture* mask_ = nullptr;
  engine::SpriteRenderer* overlay_ = nullptr;
  int built_ = 0;
};

}  // namespace

TEST_F(DustMask, AStampLandsUnderTheWipePointAheadOfItsTarget) {
  struct Case {
    const char* what;
    Vector3 at;
    float yaw, offset;
    std::optional<Vector2> pixel;  // centre of the stamp in mask pixels
  } cases[] = {
      {"on the overlay", {WorldX(30), 0, WorldZ(10)}, 0, 0, Vector2(30.5f, 10.5f)},
      {"1.3 m ahead, facing +z", {WorldX(30), 0, WorldZ(10) - 1.3f}, 0, 1.3f, Vector2(30.5f, 10.5f)},
      {"1.3 m ahead, facing +x", {WorldX(50) - 1.3f, 0, WorldZ(20)}, 90, 1.3f, Vector2(50.5f, 20.5f)},
      {"height does not matter", {WorldX(70), 3.0f, WorldZ(35)}, 0, 0, Vector2(70.5f, 35.5f)},
      {"on the minimum x edge", {kX, 0, WorldZ(5)}, 0, 0, Vector2(0.0f, 5.5f)},
      {"on the minimum z edge", {WorldX(5), 0, kZ}, 0, 0, Vector2(5.5f, 0.0f)},
      {"on the maximum x edge", {kX + kW, 0, WorldZ(5)}, 0, 0, std::nullopt},
      {"on the maximum z edge", {WorldX(5), 0, kZ + kD}, 0, 0, std::nullopt},
      {"beside the overlay", {kX - 0.5f, 0, WorldZ(5)}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DustCamera* dust = Build();
    engine::Transform* wiper = Wiper(c.at, c.yaw);
    dust->AddWipTarget(wiper, c.offset, 1.0f);
    Step();
    ASSERT_EQ(dust->ListTarget.size(), 1u);
    const auto& hole = dust->ListTarget[0].holePixelPos;
    Painted p = PaintedIn(*mask_);
    if (!c.pixel) {
      EXPECT_FALSE(hole);
      EXPECT_EQ(p.count, 0);
    } else {
      ASSERT_TRUE(hole);
      // Overlay pixels are 100 a metre, mask pixels 10.
      EXPECT_NEAR(hole->x, c.pixel->x * 10.0f, 1e-2f);
      EXPECT_NEAR(hole->y, c.pixel->y * 10.0f, 1e-2f);
      // Three mask pixels across; on the overlay's edge, the half inside the mask.
      const Vector2 centre = p.centre();
      const bool onX = c.pixel->x == 0.0f, onY = c.pixel->y == 0.0f;
      EXPECT_EQ(p.x0, onX ? 0 : static_cast<int>(c.pixel->x) - 1);
      EXPECT_EQ(p.y0, onY ? 0 : static_cast<int>(c.pixel->y) - 1);
      if (!onX) {
        EXPECT_NEAR(centre.x, c.pixel->x, 1e-3f);
      }
      if (!onY) {
        EXPECT_NEAR(centre.y, c.pixel->y, 1e-3f);
      }
      EXPECT_LE(onX ? p.x1 : 0, 1);
      EXPECT_LE(onY ? p.y1 : 0, 1);
      EXPECT_EQ(p.count, (onX ? p.x1 + 1 : 3) * (onY ? p.y1 + 1 : 3));
    }
    engine::Destroy(&dust->gameObject());
    engine::Destroy(&overlay_->gameObject());
    engine::Destroy(&wiper->gameObject());
    Step();
  }
}

TEST_F(DustMask, StampsAccumulateAfterTheFirstFrameClearsTheMask) {
  DustCamera* dust = Build();
  mask_->Clear(engine::Color(1, 0, 0, 1));  // whatever the texture held before
  engine::Transform* wiper = Wiper(Vector3(WorldX(10), 0, WorldZ(10)));
  dust->AddWipTarget(wiper, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(PaintedIn(*mask_).count, 9);
  EXPECT_EQ(mask_->GetPixel32(60, 30).a, 0);

  // The mask keeps whatever lands in it from now on.
  mask_->SetPixel32(60, 30, Color32(255, 255, 255, 255));
  for (int px : {20, 30, 40}) {
    wiper->SetPosition(Vector3(WorldX(px), 0, WorldZ(10)));
    Step();
  }
  EXPECT_EQ(PaintedIn(*mask_).count, 4 * 9 + 1);
  for (int px : {10, 20, 30, 40}) EXPECT_EQ(mask_->GetPixel32(px, 10).a, 255) << px;
  EXPECT_EQ(PaintedIn(*mask_, 12, 0, 18, kMaskH).count, 0) << "nothing between the stamps";

  // A target whose object is gone stops wiping and leaves the list.
  engine::Destroy(&wiper->gameObject());
  Step(2);
  EXPECT_TRUE(dust->ListTarget.empty());
  EXPECT_EQ(PaintedIn(*mask_).count, 4 * 9 + 1);
}

TEST_F(DustMask, ThePlayerWipesFromEntryAndThePowerBoosterDoublesItsStamp) {
  Floor();
  PlayerController* player = AddPlayer(Vector3(WorldX(30), 0.05f, WorldZ(20) - 1.3f));
  DustCamera* dust = Build();
  // Before the entry has listed the player, changing its stamp does nothing.
  dust->SetTargetOffsetAndScale(&player->transform(), 1.3f, 2.0f);
  EXPECT_TRUE(dust->ListTarget.empty());
  Step();
  ASSERT_EQ(dust->ListTarget.size(), 1u);
  EXPECT_EQ(dust->ListTarget[0].target.get(), &player->transform());
  EXPECT_FLOAT_EQ(dust->ListTarget[0].offset, 1.3f);

  dust->SetTargetOffsetAndScale(&player->transform(), 1.3f, 1.0f);
  mask_->Clear(engine::Color(0, 0, 0, 0));
  Step();
  Painted normal = PaintedIn(*mask_);
  EXPECT_EQ(normal.count, 9);
  EXPECT_NEAR(normal.centre().x, 30.5f, 1e-3f);
  EXPECT_NEAR(normal.centre().y, 20.5f, 1e-3f);

  // The vacuum's power booster (on from its start, as it is permanent) doubles the stamp.
  VacuumUnit* vacuum = player->m_Vacuum.get();
  ASSERT_NE(vacuum, nullptr);
  vacuum->SetBooster("Props_Power", true);
  EXPECT_FLOAT_EQ(dust->ListTarget[0].offset, 1.3f);
  EXPECT_FLOAT_EQ(dust->ListTarget[0].scale, 2.0f);
  mask_->Clear(engine::Color(0, 0, 0, 0));
  // Wiping at the corner of mask pixels 30, 20: six pixels across.
  player->transform().SetPosition(Vector3(kX + 3.0f, 0.05f, kZ + 2.0f - 1.3f));
  Step();
  Painted doubled = PaintedIn(*mask_);
  EXPECT_EQ(doubled.count, 36);
  EXPECT_EQ(doubled.x0, 27);
  EXPECT_EQ(doubled.y0, 17);
}

TEST_F(DustMask, WipeTargetsAreListedPerAdditionAndRemovedOneAtATime) {
  DustCamera* dust = Build();
  engine::Transform* hole = Wiper(Vector3(WorldX(10), 0, WorldZ(10)));
  engine::Transform* other = Wiper(Vector3(WorldX(60), 0, WorldZ(30)));
  dust->AddWipTarget(hole, 0.0f, 4.0f);
  dust->AddWipTarget(other, 0.0f, 1.0f);
  dust->AddWipTarget(hole, 0.5f, 1.0f);
  dust->SetTargetOffsetAndScale(hole, 0.0f, 2.0f);
  ASSERT_EQ(dust->ListTarget.size(), 3u);
  EXPECT_FLOAT_EQ(dust->ListTarget[0].scale, 2.0f);
  EXPECT_FLOAT_EQ(dust->ListTarget[2].scale, 1.0f) << "only the first entry changes";
  dust->RemoveWipTarget(hole);
  ASSERT_EQ(dust->ListTarget.size(), 2u);
  EXPECT_EQ(dust->ListTarget[0].target.get(), other);
  EXPECT_EQ(dust->ListTarget[1].target.get(), hole);
  EXPECT_FLOAT_EQ(dust->ListTarget[1].offset, 0.5f);
  dust->RemoveWipTarget(Wiper(Vector3::zero));
  EXPECT_EQ(dust->ListTarget.size(), 2u);
}

TEST_F(DustMask, TheMaskIsSavedPerLevelOnFocusLossAndRestoredASecondAfterEntry) {
  Level(3);
  DustCamera* dust = Build();
  engine::Transform* wiper = Wiper(Vector3(WorldX(10), 0, WorldZ(10)));
  dust->AddWipTarget(wiper, 0.0f, 1.0f);
  Step();
  const std::string path = DustCamera::DustTexturePath(3);
  EXPECT_EQ(path, dataDir() + "/DustTexture_3.png");
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before the focus goes";
  LoseFocus();
  const std::vector<std::uint8_t> first = ReadFile(path);
  // A reader that opened the file before the next save (a restore, a copy) keeps a whole picture:
  // a save replaces the file, never rewrites it in place.
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(reader);
  wiper->SetPosition(Vector3(WorldX(40), 0, WorldZ(20)));
  Step();
  LoseFocus();
  EXPECT_EQ(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>()), first);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // The file holds the whole mask as a picture whose lower left is the overlay's low corner.
  std::vector<std::uint8_t> bytes = ReadFile(path);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ImageCodec::Decode(bytes.data(), bytes.size(), rgba, w, h));
  EXPECT_EQ(w, kMaskW);
  EXPECT_EQ(h, kMaskH);
  // White with the mask's alpha, as a reader of RGBA masks takes it.
  std::vector<std::uint8_t> expected;
  for (std::uint8_t a : mask_->pixels()) expected.insert(expected.end(), {255, 255, 255, a});
  EXPECT_EQ(rgba, expected) << "the second save holds both stamps";
  EXPECT_EQ(PaintedIn(*mask_).count, 18);
  const std::vector<std::uint8_t> saved = mask_->pixels();

  // Entering the level again: a fresh mask, replaced by the saved one a second later.
  engine::Destroy(&dust->gameObject());
  engine::Destroy(&overlay_->gameObject());
  wiper->SetPosition(Vector3(-50, 0, -50));
  Step();
  dust = Build();
  RenderTexture* fresh = mask_;
  Step(30);
  EXPECT_EQ(PaintedIn(*fresh).count, 0);
  Step(40);
  engine::Camera* cam = dust->dustCamera.get();
  ASSERT_NE(cam, nullptr);
  RenderTexture* restored = cam->targetTexture.get();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(restored, fresh);
  EXPECT_EQ(restored->pixels(), saved);
  EXPECT_EQ(overlay_->sharedMaterial()->GetTexture("_MaskTex"), restored);

  // Another level finds no file of its own.
  engine::Destroy(&dust->gameObject());
  engine::Destroy(&overlay_->gameObject());
  Step();
  Level(4);
  dust = Build();
  Step(70);
  EXPECT_EQ(dust->dustCamera->targetTexture.get(), mask_);
  EXPECT_EQ(PaintedIn(*mask_).count, 0);
}

TEST_F(DustMask, ASavedMaskOfAnotherSizeIsScaledAndFocusLostInTheFirstSecondKeepsTheEarlierVisit) {
  Level(2);
  DustCamera* dust = Build();
  engine::Transform* wiper = Wiper(Vector3(WorldX(10), 0, WorldZ(10)));
  dust->AddWipTarget(wiper, 0.0f, 1.0f);
  Step();
  LoseFocus();
  engine::Destroy(&dust->gameObject());
  engine::Destroy(&overlay_->gameObject());
  Step();

  // Half the resolution; the focus goes before the restore is due.
  dust = Build(kMaskW / 2, kMaskH / 2);
  wiper->SetPosition(Vector3(WorldX(60), 0, WorldZ(30)));
  dust->AddWipTarget(wiper, 0.0f, 1.0f);
  Step(20);
  LoseFocus();
  RenderTexture* now = dust->dustCamera->targetTexture.get();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->width(), kMaskW / 2);
  EXPECT_GT(now->GetPixel32(5, 5).a, 0) << "the earlier visit, scaled";
  Step(60);
  now = dust->dustCamera->targetTexture.get();
  EXPECT_GT(now->GetPixel32(5, 5).a, 0) << "the earlier visit";
  EXPECT_GT(now->GetPixel32(30, 15).a, 0) << "this visit";

  std::vector<std::uint8_t> bytes = ReadFile(DustCamera::DustTexturePath(2));
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ImageCodec::Decode(bytes.data(), bytes.size(), rgba, w, h));
  EXPECT_EQ(w, kMaskW / 2);
  EXPECT_GT(rgba[(5 * w + 5) * 4 + 3], 0) << "the file kept the earlier visit";
}

// Files saved from RGBA masks (whatever their colour channels hold) restore their alpha as it was.
TEST_F(DustMask, AnRgbaMaskFileRestoresItsAlpha) {
  Level(5);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kMaskW) * kMaskH * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? (i * 7) % 256 : (i % 3 ? 0 : 255));
  const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(rgba.data(), kMaskW, kMaskH);
  std::ofstream(DustCamera::DustTexturePath(5), std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                       static_cast<std::streamsize>(png.size()));
  DustCamera* dust = Build();
  Step(70);
  RenderTexture* restored = dust->dustCamera->targetTexture.get();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->format(), engine::RenderTextureFormat::Alpha8);
  ASSERT_EQ(restored->pixels().size(), rgba.size() / 4);
  for (std::size_t i = 0; i < restored->pixels().size(); ++i) ASSERT_EQ(restored->pixels()[i], rgba[i * 4 + 3]) << i;
}

TEST_F(DustMask, ACameraKeepsToTheLevelItEnteredAndItsMaskGoesWithIt) {
  Level(3);
  DustCamera* dust = Build();
  engine::Transform* wiper = Wiper(Vector3(WorldX(10), 0, WorldZ(10)));
  dust->AddWipTarget(wiper, 0.0f, 1.0f);
  Step();
  // The next level is chosen and loads beside this one; the focus goes meanwhile.
  Level(4);
  LoseFocus();
  EXPECT_TRUE(std::filesystem::exists(DustCamera::DustTexturePath(3)));
  EXPECT_FALSE(std::filesystem::exists(DustCamera::DustTexturePath(4)));

  EXPECT_EQ(DustCamera::Instance(), dust);
  engine::Ref<RenderTexture> mask(mask_);
  engine::Destroy(&dust->gameObject());
  Step();
  EXPECT_EQ(DustCamera::Instance(), nullptr);
  EXPECT_FALSE(mask) << "the mask lives as long as its level";
}

TEST_F(DustMask, DeletingALevelsMaskRemovesOnlyItsFile) {
  for (int level : {2, 3}) std::ofstream(DustCamera::DustTexturePath(level)) << "png";
  DustCamera::DeletLastDustTexture(2);
  EXPECT_FALSE(std::filesystem::exists(DustCamera::DustTexturePath(2)));
  EXPECT_TRUE(std::filesystem::exists(DustCamera::DustTexturePath(3)));
  DustCamera::DeletLastDustTexture(2);
  EXPECT_TRUE(std::filesystem::exists(DustCamera::DustTexturePath(3)));
}

TEST_F(DustMask, TheOverlayFadesOverASecondAtTheThirdStarOrHidesAtOnce) {
  Level(0);
  DustCamera* dust = Build();
  GameManager* level = AddLevel(2);
  Step();
  EXPECT_FLOAT_EQ(dust->OverlayAlpha(), 1.0f);
  level->AddTrashSuckNum();
  level->AddTrashSuckNum();
  ASSERT_EQ(level->NowStar, 3);
  // The fade runs on the level manager, one frame's time a frame.
  EXPECT_NEAR(dust->OverlayAlpha(), 1.0f - 1.0f / 60.0f, 1e-4f);
  Step(29);
  EXPECT_NEAR(dust->OverlayAlpha(), 0.5f, 1e-3f);
  Step(31);
  EXPECT_FLOAT_EQ(dust->OverlayAlpha(), 0.0f);
  Step(5);
  EXPECT_FLOAT_EQ(dust->OverlayAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(overlay_->tint().a, 0.0f) << "the overlay is drawn with it";

  // A fade whose camera goes with its level stops.
  DustCamera* second = Build();
  level->StartRoutine(second->DoAlphaTo0());
  Step(10);
  engine::Destroy(&second->gameObject());
  Step(60);

  DustCamera* third = Build();
  third->SetAlphaTo0();
  EXPECT_FLOAT_EQ(third->OverlayAlpha(), 0.0f);
}

TEST_F(DustMask, ShippedLevelsCoverTheirFloorWithDustThatThePlayerWipes) {
  Floor();
  PlayerController* player = AddPlayer(Vector3(40, 0.05f, 40));
  auto layout = LevelBuilder::ReadLayout("Level01");
  ASSERT_TRUE(layout);
  LevelBuilder::Build(*layout);
  DustCamera* dust = DustCamera::Instance();
  ASSERT_NE(dust, nullptr);
  engine::SpriteRenderer* overlay = dust->targetSprite.get();
  ASSERT_NE(overlay, nullptr);
  SceneObject* floor = nullptr;
  for (auto* c : engine::FindObjectsOfType<engine::BoxCollider>())
    if (c->gameObject().name() == "Floor" && c->gameObject().transform().parent()) floor = &c->gameObject();
  ASSERT_NE(floor, nullptr);
  const engine::Bounds f = floor->GetComponent<engine::BoxCollider>()->bounds();
  const engine::Bounds d = overlay->bounds();
  EXPECT_NEAR(d.min().x, f.min().x, 1e-3f);
  EXPECT_NEAR(d.max().x, f.max().x, 1e-3f);
  EXPECT_NEAR(d.min().z, f.min().z, 1e-3f);
  EXPECT_NEAR(d.max().z, f.max().z, 1e-3f);
  EXPECT_GT(d.min().y, f.max().y) << "just above the floor";
  EXPECT_LT(d.min().y, f.max().y + 0.01f);

  // The player stands in the first room, facing +z: the mask is painted 1.3 m ahead of it.
  player->transform().SetPosition(Vector3(0, 0.05f, 12));
  Step(2);
  RenderTexture* mask = dust->dustCamera->targetTexture.get();
  ASSERT_NE(mask, nullptr);
  const float perMetre = DustLayer::kMaskPixelsPerUnit;
  const int px = static_cast<int>((0.0f - f.min().x) * perMetre), py = static_cast<int>((13.3f - f.min().z) * perMetre);
  EXPECT_EQ(mask->GetPixel32(px, py).a, 255);
  EXPECT_EQ(mask->GetPixel32(px, py - static_cast<int>(2.0f * perMetre)).a, 0) << "not behind the player";
  // One soft round stamp, 2.56 m across with the power booster.
  const int painted = PaintedIn(*mask).count;
  EXPECT_GT(painted, static_cast<int>(3.0f * perMetre * perMetre));
  EXPECT_LT(painted, static_cast<int>(2.6f * 2.6f * perMetre * perMetre));
}
