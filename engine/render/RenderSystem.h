#pragma once
// The render phase (step 10): each active camera in depth order is drawn by the render device,
// then OnPostRender runs on the camera object's components with the camera's target texture
// active (so immediate-mode drawing there lands in it). Also owns the active render target and
// the immediate-mode state.
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ImmediateContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class ImageEffect;
class RenderTexture;

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  // The current engine's render system (created on first use).
  static RenderSystem& Get();

  void OnRender() override;
  int Priority() const override { return 100; }

  RenderDevice& device() { return *device_; }
  // Replaces the device (the window runner installs its own); null restores the null device.
  void SetDevice(std::unique_ptr<RenderDevice> device);

  RenderTexture* activeTarget() const { return active_.get(); }
  void SetActiveTarget(RenderTexture* target) { active_ = target; }
  ImmediateContext& immediate() { return immediate_; }

  // Draws one camera now, then delivers its OnPostRender.
  void RenderCamera(Camera& camera);
  // Raised after each camera's OnPostRender callbacks.
  Event<Camera&>& onPostRender() { return onPostRender_; }

  // Cameras announce themselves when created, so that a frame need not search every object.
  void AddCamera(Camera& camera);
  // The cameras created so far that still exist, in creation order.
  std::vector<Camera*> cameras();
  // The same into `out` (cleared first).
  void cameras(std::vector<Camera*>& out);
  // Every camera registered, gone ones read as none (no pruning: safe to read from anywhere).
  const std::vector<Ref<Camera>>& registeredCameras() const { return cameras_; }

  // What the window renderer draws announces itself when it wakes, so that a frame need not
  // search every object for it.
  enum class Drawn { Meshes, Sprites, Particles };
  void AddDrawn(Drawn kind, Component& component);
  // Those of `kind` that still exist, in the order they woke; active or not. Valid until the
  // next call for the same kind.
  const std::vector<Component*>& drawn(Drawn kind);

 private:
  // `c` as an image effect, or null. Whether a type is one is found once per type: a failed
  // cross-cast walks the whole class tree, for every component of every camera, every frame.
  ImageEffect* AsImageEffect(Component& c);

  std::vector<Ref<Camera>> cameras_;
  std::vector<std::pair<const std::type_info*, bool>> effectTypes_;
  std::vector<Ref<Component>> drawn_[3];
  std::vector<Component*> drawnLive_[3];
  std::unique_ptr<RenderDevice> device_;
  Ref<RenderTexture> active_;
  ImmediateContext immediate_;
  Event<Camera&> onPostRender_;
};

}  // namespace engine
