/*
 * Sizes an image from its texture and the shown part of it.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Mathf.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextureSize.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(RawImage) {
  t.Field("m_Texture", &RawImage::texture_)
      .Field("m_UVRect", &RawImage::uvRect_)
      .Field("m_FallbackTextureSize", &RawImage::fallbackTextureSize_);
}

Vector2 RawImage::textureSize() const {
  if (auto s = TextureSize::Of(texture_.get())) return *s;
  return fallbackTextureSize_;
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  Vector2 size = textureSize();
  if (!rt || (size.x <= 0 && size.y <= 0)) return;
  // With both anchors on one point the parent adds nothing, so the size delta is the size itself:
  // a 256 by 128 texture with uvRect width 0.5 and height 1 gives 128 by 128.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(Mathf::Round(size.x * uvRect_.width), Mathf::Round(size.y * uvRect_.height)));
}

}  // namespace engine
