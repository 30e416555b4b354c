/*
 * Records the cameras of each frame and clears their CPU targets.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void NullRenderDevice::BeginFrame() {
  rendered_.clear();
  ++frames_;
}

void NullRenderDevice::RenderCamera(Camera& camera) {
  // Recorded before the target check, so cameras that draw to the screen are listed too.
  rendered_.emplace_back(&camera);
  RenderTexture* target = camera.targetTexture.get();
  if (!target) return;
  if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
    target->Clear(camera.backgroundColor);
}

}  // namespace engine
