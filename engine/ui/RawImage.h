#pragma once
// A texture drawn in the rectangle, showing the part of it given by uvRect (normalised).
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  NZ_COMPONENT(RawImage, Graphic)

 public:
  Object* texture() const { return texture_.get(); }
  void SetTexture(Object* texture) { texture_ = Ref<Object>(texture); }
  Rect uvRect() const { return uvRect_; }
  void SetUVRect(const Rect& r) { uvRect_ = r; }
  // Pixel size of the texture (TextureSize), or the fallback size when its kind is unknown.
  Vector2 textureSize() const;
  void SetFallbackTextureSize(const Vector2& s) { fallbackTextureSize_ = s; }

  // Sizes the rectangle to the shown part of the texture, in pixels.
  void SetNativeSize() override;

  UiDrawKind drawKind() const override { return UiDrawKind::RawImage; }
  float preferredWidth() const override { return textureSize().x * uvRect_.width; }
  float preferredHeight() const override { return textureSize().y * uvRect_.height; }

 private:
  Ref<Object> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
  Vector2 fallbackTextureSize_;
};

}  // namespace engine
