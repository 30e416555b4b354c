#include "field/DustCamera.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Transform.h"

#include "base/PerRun.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

NZ_DEFINE_COMPONENT(DustCamera) {}

namespace {
engine::Ref<DustCamera>& Slot() {
  static PerRun<engine::Ref<DustCamera>> instance;
  return *instance;
}
}  // namespace

DustCamera* DustCamera::Instance() { return Slot().get(); }

void DustCamera::Awake() { Slot() = this; }

std::string DustCamera::DustTexturePath(int levelIndex) {
  return engine::Resources::persistentDataPath() + "/DustTexture_" + std::to_string(levelIndex) + ".png";
}

void DustCamera::DeletLastDustTexture(int levelIndex) {
  // Without a data folder there is nothing saved to delete.
  if (engine::Resources::persistentDataPath().empty()) return;
  std::error_code ec;
  std::filesystem::remove(DustTexturePath(levelIndex), ec);
}

void DustCamera::AddWipTarget(engine::Transform* target, float offset, float scale) {
  List_WipTarget.push_back(WipTarget{engine::Ref<engine::Transform>(target), offset, scale});
}

void DustCamera::RemoveWipTarget(engine::Transform* target) {
  for (auto it = List_WipTarget.begin(); it != List_WipTarget.end(); ++it) {
    if (it->target.get() == target) {
      List_WipTarget.erase(it);
      return;
    }
  }
}

void DustCamera::SetTargetOffsetAndScale(engine::Transform*, float, float) {}

void DustCamera::SetAlphaTo0() { overlayAlpha = 0.0f; }

engine::Routine DustCamera::DoAlphaTo0() {
  float duration = 0.0f;
  do {
    duration += engine::Time::deltaTime();
    overlayAlpha = engine::Mathf::Lerp(1.0f, 0.0f, duration);
    co_await engine::NextFrame();
  } while (duration < 1.0f);
}
