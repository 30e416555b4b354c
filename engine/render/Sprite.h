#pragma once
// A sprite: a named pixel rectangle of a texture, with pixels per unit, a pivot and slice borders.
// Sprites without a texture are generated art (a shape in a base colour) that a renderer rasterises.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/SpriteShape.h"

namespace engine {

class Sprite : public Asset {
 public:
  Sprite();
  ~Sprite() override;

  // A sprite named after the last segment of `path`.
  static std::unique_ptr<Sprite> Create(const std::string& path, const Rect& pixelRect, float pixelsPerUnit = 100.0f,
                                        const Vector2& pivot = Vector2(0.5f, 0.5f));

  // Pixel rectangle inside the texture.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }
  // Normalised pivot inside the rectangle.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& p) { pivot_ = p; }
  // Slice borders in pixels: left, bottom, right, top.
  Vector4 border() const { return border_; }
  void SetBorder(const Vector4& b) { border_ = b; }

  // The texture the rectangle lies in; none for generated art.
  Object* texture() const { return texture_.get(); }
  void SetTexture(Object* texture) { texture_ = Ref<Object>(texture); }
  // Width and height of the texture in pixels (the rectangle's for generated art).
  Vector2 textureSize() const;

  SpriteShape shape() const { return shape_; }
  Color baseColor() const { return baseColor_; }
  void SetGenerated(SpriteShape shape, const Color& color);
  // A stand-in for art the content does not have.
  bool isPlaceholder() const { return placeholder_; }
  void SetPlaceholder(bool p) { placeholder_ = p; }

  // Opacity of generated art at normalised coordinates (0,0 bottom-left .. 1,1 top-right).
  float Coverage(float u, float v) const;
  // The generated art as RGBA8 pixels, row 0 at the bottom.
  std::vector<std::uint8_t> Rasterize(int width, int height) const;

 private:
  Rect rect_{0, 0, 64, 64};
  float pixelsPerUnit_ = 100.0f;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_;
  Ref<Object> texture_;
  SpriteShape shape_ = SpriteShape::Solid;
  Color baseColor_ = Color::white;
  bool placeholder_ = false;
};

}  // namespace engine
