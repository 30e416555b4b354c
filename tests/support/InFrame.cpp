/*
 * Wraps the action in a one-shot component and ticks the engine once, so the action runs from an
 * Update.
 */
#include "support/InFrame.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace nztest {
namespace {

class FrameAction : public engine::Behaviour {
  NZ_COMPONENT(FrameAction, engine::Behaviour)
 public:
  std::function<void()> action;
  void Update() override {
    // The member is emptied before the call, so an action that ticks the engine itself cannot
    // start a second time.
    if (auto run = std::exchange(action, nullptr)) run();
    engine::Destroy(&gameObject());
  }
};
NZ_DEFINE_COMPONENT(FrameAction) {}

}  // namespace

void RunInFrame(engine::Engine& engine, std::function<void()> action) {
  // The action is set before the tick, since Update destroys the object whether or not it had one.
  engine::SceneObject::Create("FrameAction")->AddComponent<FrameAction>()->action = std::move(action);
  engine.Tick();
}

}  // namespace nztest
