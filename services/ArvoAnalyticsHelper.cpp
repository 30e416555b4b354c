#include "services/ArvoAnalyticsHelper.h"

#include "base/PerRun.h"
#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(ArvoAnalyticsHelper) {}

namespace {
engine::Ref<ArvoAnalyticsHelper>& Slot() {
  static PerRun<engine::Ref<ArvoAnalyticsHelper>> instance;
  return *instance;
}
}  // namespace

void ArvoAnalyticsHelper::Init() {
  if (Slot()) return;
  engine::SceneObject::Create("__ARVO_ANALYTICS_HELPER__")->AddComponent<ArvoAnalyticsHelper>();
}

ArvoAnalyticsHelper* ArvoAnalyticsHelper::Instance() { return Slot().get(); }

bool ArvoAnalyticsHelper::IsInitEnabled() {
  ArvoAnalyticsHelper* h = Instance();
  return h && h->ArvoAnalyticsEnabled;
}

void ArvoAnalyticsHelper::LevelComplete(int, int, int) {}
void ArvoAnalyticsHelper::LevelFail(int, int, int) {}

void ArvoAnalyticsHelper::Awake() {
  if (Slot()) return;
  Slot() = this;
  gameObject().DontDestroyOnLoad();
}
