#pragma once
// Draws a sprite on the plane of its object: local x and y, seen from local -z, sized by the
// sprite's pixels per unit around its pivot, tinted by its colour times the material's "_Color".
// A material may also carry "_Alpha" (overall opacity) and "_MaskTex" (a mask that hides the
// sprite where it is painted, by its alpha), as floor decals need. A sprite larger than its
// texture repeats the texture when the texture wraps. Data only; the window renderer draws it.
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

class SpriteRenderer : public Renderer {
  NZ_COMPONENT(SpriteRenderer, Renderer)

 public:
  // Declared fields.
  Ref<Sprite> m_Sprite;
  Color m_Color = Color::white;

  Sprite* sprite() const { return m_Sprite.get(); }
  void SetSprite(Sprite* s) { m_Sprite = Ref<Sprite>(s); }
  Color color() const { return m_Color; }
  void SetColor(const Color& c) { m_Color = c; }

  // The drawn rectangle in the object's local units (before its scale); empty without a sprite.
  Rect localRect() const;
  // The drawn quad in world space.
  Bounds bounds() const;
  // The texture the sprite is cut from; none for generated art.
  Texture* texture() const;
  // Tiling and offset of the texture over the quad (x, y scale; z, w offset), from the sprite's
  // rectangle inside its texture.
  Vector4 textureST() const;
  // Colour times the material's "_Color", its alpha times the material's "_Alpha" when set.
  Color tint() const;
  // The material's "_MaskTex", or none.
  Texture* mask() const;

  void Awake() override;
};

}  // namespace engine
