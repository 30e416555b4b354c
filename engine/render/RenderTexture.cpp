/*
 * Creates and fills CPU render targets; which one is active is state of the current engine's
 * render system, and the static calls here only forward to it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/TextureSize.h"

namespace engine {

namespace {
const bool g_sizeRegistered = [] {
  TextureSize::Register<RenderTexture>();
  return true;
}();
}  // namespace

RenderTexture::~RenderTexture() { (void)g_sizeRegistered; }

RenderTexture* RenderTexture::Create(int width, int height, int depthBits, RenderTextureFormat format) {
  static std::uint64_t counter = 0;
  // The running counter gives each texture a path of its own, the first ending in "/1".
  return Resources::Add<RenderTexture>("Generated/RenderTexture/" + std::to_string(++counter),
                                       std::make_unique<RenderTexture>(width, height, depthBits, format));
}

void RenderTexture::Clear(const Color& color) {
  Color32 c(color);
  if (channels_ == 1) {
    std::fill(pixels_.begin(), pixels_.end(), c.a);
    MarkChanged();
    return;
  }
  // Written as i + 3 < size because size - 3 would wrap around for an empty buffer, the size being
  // unsigned.
  for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
  MarkChanged();
}

RenderTexture* RenderTexture::active() {
  Engine* e = Engine::Current();
  // Without a current engine this reads as null, the same as the screen.
  return e ? e->System<RenderSystem>().activeTarget() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
  if (Engine* e = Engine::Current()) e->System<RenderSystem>().SetActiveTarget(target);
}

}  // namespace engine
