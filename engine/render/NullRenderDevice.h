#pragma once
// The headless device: draws no scene content. A camera with a target texture and a colour
// clear (solid colour or skybox) still clears it, so CPU render targets behave as in a window.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame() override;
  void RenderCamera(Camera& camera) override;

  // Cameras rendered in the current (or last) frame, in order; for tests and tools.
  const std::vector<Ref<Camera>>& renderedCameras() const { return rendered_; }
  int framesRendered() const { return frames_; }

 private:
  std::vector<Ref<Camera>> rendered_;
  int frames_ = 0;
};

}  // namespace engine
