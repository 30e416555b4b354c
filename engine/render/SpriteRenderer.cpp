/*
 * Derives what a renderer needs to draw a sprite from the sprite, the transform and the shared
 * material. Awake adds the component to the render system's sprite list; the getters then compute
 * their results on each call, so changes to sprite, colour or material show up without a refresh
 * step.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

NZ_DEFINE_COMPONENT(SpriteRenderer) { t.Field("m_Sprite", &SpriteRenderer::m_Sprite).Field("m_Color", &SpriteRenderer::m_Color); }

void SpriteRenderer::Awake() { RenderSystem::Get().AddDrawn(RenderSystem::Drawn::Sprites, *this); }

Rect SpriteRenderer::localRect() const {
  const Sprite* s = sprite();
  if (!s) return Rect();
  const float ppu = s->pixelsPerUnit();
  const Vector2 size(s->rect().width / ppu, s->rect().height / ppu);
  const Vector2 pivot = s->pivot();
  // Puts the pivot at the local origin: 64 by 64 pixels at 100 per unit with a centred pivot gives
  // (-0.32, -0.32, 0.64, 0.64).
  return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Bounds SpriteRenderer::bounds() const {
  const Rect r = localRect();
  const Transform& t = transform();
  // Starts as a point at one corner; all four are needed because rotation can make any of them
  // extreme.
  Bounds b(t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0)), Vector3::zero);
  b.Encapsulate(t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0)));
  b.Encapsulate(t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0)));
  b.Encapsulate(t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0)));
  return b;
}

Texture* SpriteRenderer::texture() const {
  const Sprite* s = sprite();
  return s ? dynamic_cast<Texture*>(s->texture()) : nullptr;
}

Vector4 SpriteRenderer::textureST() const {
  const Sprite* s = sprite();
  const Texture* tex = texture();
  // Identity mapping, which also avoids dividing by a zero size.
  if (!s || !tex || tex->width() <= 0 || tex->height() <= 0) return Vector4(1, 1, 0, 0);
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  const Rect& r = s->rect();
  // A 64-pixel square at (64, 0) in a 256 by 128 texture gives (0.25, 0.5, 0.25, 0).
  return Vector4(r.width / w, r.height / h, r.x / w, r.y / h);
}

Color SpriteRenderer::tint() const {
  Color c = m_Color;
  if (const Material* m = sharedMaterial()) {
    c = c * m->color();
    if (m->HasProperty("_Alpha")) c.a *= std::clamp(m->GetFloat("_Alpha"), 0.0f, 1.0f);
  }
  return c;
}

Texture* SpriteRenderer::mask() const {
  const Material* m = sharedMaterial();
  return m ? m->GetTexture("_MaskTex") : nullptr;
}

}  // namespace engine
