/*
 * Drives the drawing of a frame. OnRender takes a list of the cameras, and RenderCamera hands each
 * one to the device, then runs the callbacks on its object and last its image effects. Cameras and
 * drawn components are kept as references that read as null once the object is gone, and the lists
 * are pruned when they are asked for.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Engine::Get().System<RenderSystem>(); }

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

void RenderSystem::AddCamera(Camera& camera) {
  for (auto& c : cameras_)
    if (c.get() == &camera) return;
  cameras_.emplace_back(&camera);
}

namespace {
// Drops the references to objects that are gone; `live` gets the others, in order.
template <class T>
void KeepLive(std::vector<Ref<T>>& refs, std::vector<T*>& live) {
  live.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    T* c = refs[i].get();
    if (!c) continue;
    // Compacts in place: [A, gone, C] becomes [A, C]. kept never passes i, so no entry is
    // overwritten before it has been read.
    refs[kept++] = refs[i];
    live.push_back(c);
  }
  refs.resize(kept);
}
}  // namespace

std::vector<Camera*> RenderSystem::cameras() {
  std::vector<Camera*> out;
  cameras(out);
  return out;
}

void RenderSystem::cameras(std::vector<Camera*>& out) {
  KeepLive(cameras_, out);
}

void RenderSystem::AddDrawn(Drawn kind, Component& component) {
  drawn_[static_cast<int>(kind)].emplace_back(&component);
}

const std::vector<Component*>& RenderSystem::drawn(Drawn kind) {
  auto& live = drawnLive_[static_cast<int>(kind)];
  KeepLive(drawn_[static_cast<int>(kind)], live);
  return live;
}

void RenderSystem::OnRender() {
  device_->BeginFrame();
  ScratchVector<Camera*> all;
  Camera::allCameras(*all);
  ScratchVector<Ref<Camera>> cameras;
  // Held as references because drawing one camera runs callbacks that may destroy another; that
  // one then reads as null and is skipped.
  for (Camera* c : *all) cameras->emplace_back(c);
  for (auto& ref : *cameras) {
    Camera* c = ref.get();
    if (c && c->isActiveAndEnabled()) RenderCamera(*c);
  }
  device_->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
  Ref<Camera> cam(&camera);
  device_->RenderCamera(camera);
  if (!cam) return;
  // Put back after the callbacks, so a RenderCamera call made from inside one leaves the outer
  // camera's target active.
  Ref<RenderTexture> saved = active_;
  active_ = camera.targetTexture;
  ScratchVector<Ref<Component>> receivers;
  // The components are copied out first, since a callback may add or remove some while the loop
  // runs.
  for (auto& c : camera.gameObject().components()) receivers->emplace_back(c.get());
  for (auto& r : *receivers) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) c->OnPostRender();
  }
  if (cam) onPostRender_.Raise(camera);
  active_ = saved;
  if (!cam) return;
  ScratchVector<ImageEffect*> effects;
  // Gathered only after the callbacks, so a component they destroyed or disabled takes no part.
  for (auto& r : *receivers) {
    Component* c = r.get();
    ImageEffect* effect = c ? AsImageEffect(*c) : nullptr;
    if (effect && c->isActiveAndEnabled()) effects->push_back(effect);
  }
  if (!effects->empty()) device_->ApplyImageEffects(camera, *effects);
}

// Compares the addresses of type_info objects, which live until the program ends. Should one type
// have two addresses, it only gets a second entry with the same answer.
ImageEffect* RenderSystem::AsImageEffect(Component& c) {
  const std::type_info* type = &typeid(c);
  for (const auto& [known, isEffect] : effectTypes_)
    if (known == type) return isEffect ? dynamic_cast<ImageEffect*>(&c) : nullptr;
  ImageEffect* effect = dynamic_cast<ImageEffect*>(&c);
  effectTypes_.emplace_back(type, effect != nullptr);
  return effect;
}

}  // namespace engine
