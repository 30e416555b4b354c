/*
 * Builds a dusty floor from two linked halves: a tiled dust sprite lying just over the floor, and
 * a downward camera whose target texture is the mask that the sprite's material reads. Whatever
 * the dust camera stamps into the mask therefore changes how the overlay shows. The eraser
 * material is registered once per process and the dust tile is shared between layers, while the
 * sprite, mask, overlay material and camera are made anew for every floor. The eraser must be
 * registered before the end of the build, where it is loaded by path.
 */
#include "content/templates/DustLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "base/PerRun.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "field/DustCamera.h"

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

// At 100 pixels per unit.
constexpr int kBrushSize = 128;  // pixels of overlay: 1.28 m across at scale 1
constexpr int kDustTile = 64;
// Reached at 64 units of floor with 16 mask pixels per unit; a longer side gets coarser mask
// pixels instead of a larger texture.
constexpr int kMaxMask = 1024;

// White, opaque in a disc that softens toward its rim.
engine::Texture2D* Brush() {
  engine::Texture2D* t = engine::Texture2D::Create(kBrushSize, kBrushSize, engine::TextureFormat::RGBA32, "DustBrush");
  t->wrapMode = engine::TextureWrapMode::Clamp;
  const float half = kBrushSize * 0.5f;
  for (int y = 0; y < kBrushSize; ++y)
    for (int x = 0; x < kBrushSize; ++x) {
      // The half-pixel offset samples pixel centres, which keeps the disc symmetric: x = 0 gives
      // -0.992 and x = 127 gives +0.992.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Full alpha up to r = 0.75, then a linear fall to zero at r = 1. For example, r = 0.9 gives
      // 0.4, stored as 102; the corners lie beyond 1 and clamp to 0.
      const float a = std::clamp((1.0f - r) / 0.25f, 0.0f, 1.0f);
      t->SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))));
    }
  t->Apply();
  return t;
}

// Brown-grey dust with darker specks, repeated over the floor.
engine::Texture2D* DustTile() {
  engine::Texture2D* t = engine::Texture2D::Create(kDustTile, kDustTile, engine::TextureFormat::RGBA32, "Dust");
  t->wrapMode = engine::TextureWrapMode::Repeat;
  // The fixed seed repeats the same pattern whenever the tile is rebuilt.
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> grain(-14, 14);
  std::uniform_int_distribution<int> speck(0, 40);
  for (int y = 0; y < kDustTile; ++y)
    for (int x = 0; x < kDustTile; ++x) {
      // One grain value shifts all three channels together, so the brightness varies more than the
      // hue. About one pixel in 41 is a speck, 40 darker.
      const int g = grain(rng), dark = speck(rng) == 0 ? 40 : 0;
      auto ch = [&](int base) { return static_cast<std::uint8_t>(std::clamp(base + g - dark, 0, 255)); };
      t->SetPixel32(x, y, Color32(ch(120), ch(96), ch(66), 235));
    }
  t->Apply();
  return t;
}

void RegisterEraser() {
  static const bool registered = [] {
    engine::Material::Register(DustLayer::kEraserMaterial, [](engine::Material& m) {
      m.SetShader("Hidden/DustEraser");
      // Stamps only ever add to the mask.
      m.blendMode = engine::BlendMode::Max;
      m.SetMainTexture(Brush());
    });
    return true;
  }();
  (void)registered;
}

// Creates the tile when the holder is empty and otherwise hands back the held one.
engine::Texture2D* SharedDustTile() {
  static PerRun<engine::Ref<engine::Texture2D>> tile;
  if (!*tile) *tile = DustTile();
  return tile->get();
}

}  // namespace

DustCamera* DustLayer::Build(engine::Transform* parent, const engine::Rect& floor, float floorY) {
  RegisterEraser();
  static std::uint64_t built = 0;
  // A fresh number per build keeps the sprite's resource path distinct, so two floors don't
  // register under the same path.
  const std::string id = std::to_string(++built);

  engine::SceneObject* overlay = engine::SceneObject::Create("DustOverlay", parent);
  overlay->transform().SetPosition(Vector3(floor.xMin(), floorY + 0.004f, floor.yMin()));
  // Local y along world z, facing up.
  overlay->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
  const std::string spritePath = "Generated/DustOverlay/" + id;
  // The rectangle is in pixels: a 10 by 8 floor gives 1000 by 800, which is 10 by 8 units again at
  // 100 per unit. It exceeds the 64-pixel tile, so the texture's repeat mode is needed to fill it.
  auto sprite = engine::Sprite::Create(spritePath, engine::Rect(0, 0, floor.width * 100.0f, floor.height * 100.0f),
                                       100.0f, Vector2(0, 0));
  sprite->SetTexture(SharedDustTile());
  auto* renderer = overlay->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Resources::Add<engine::Sprite>(spritePath, std::move(sprite)));

  // A 10 by 8 floor gets a 160 by 128 mask. The lower bound of 1 keeps a tiny floor from asking
  // for an empty texture.
  const int mw = std::clamp(static_cast<int>(std::lround(floor.width * kMaskPixelsPerUnit)), 1, kMaxMask);
  const int mh = std::clamp(static_cast<int>(std::lround(floor.height * kMaskPixelsPerUnit)), 1, kMaxMask);
  // The overlay reads only the mask's alpha: one byte a pixel.
  engine::RenderTexture* mask = engine::RenderTexture::Create(mw, mh, 0, engine::RenderTextureFormat::Alpha8);
  engine::Material* look = engine::Material::Create("Sprites/DustMask", "DustOverlay");
  look->SetFloat("_Alpha", 1.0f);
  look->SetTexture("_MaskTex", mask);
  // Right after the opaque floor, before anything else see-through lying on it.
  look->renderQueue = 1990;
  renderer->SetSharedMaterial(look);

  engine::SceneObject* camObj = engine::SceneObject::Create("DustCamera", parent);
  camObj->transform().SetPosition(Vector3(floor.center().x, floorY + 10.0f, floor.center().y));
  camObj->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* cam = camObj->AddComponent<engine::Camera>();
  // Draws nothing and never clears: only the stamps land in the mask.
  cam->orthographic = true;
  // Orthographic size is half the view's height, so a floor 8 deep needs 4 to fit the mask from
  // edge to edge.
  cam->orthographicSize = floor.height * 0.5f;
  cam->clearFlags = engine::CameraClearFlags::Nothing;
  cam->cullingMask = 0;
  cam->depth = -10;
  cam->targetTexture = mask;
  auto* dust = camObj->AddComponent<DustCamera>();
  dust->targetSprite = renderer;
  dust->EraserMaterial = engine::Resources::Load<engine::Material>(kEraserMaterial);
  return dust;
}
