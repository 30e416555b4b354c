/*
 * Runs a camera's image effects over its CPU target, one after another.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void RenderDevice::ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects) {
  RenderTexture* target = camera.targetTexture.get();
  if (!target) return;
  RenderTexture source(target->width(), target->height(), 0, target->format());
  for (ImageEffect* effect : effects) {
    // Copied again for each effect, so the second reads what the first wrote and none reads pixels
    // it is overwriting.
    source.pixels() = target->pixels();
    effect->OnRenderImage(source, *target);
  }
}

}  // namespace engine
