#include "services/SocialEventHelper.h"

#include "base/PerRun.h"
#include "engine/core/SceneObject.h"
#include "native/BZNative.h"

NZ_DEFINE_COMPONENT(SocialEventHelper) {}

namespace {
engine::Ref<SocialEventHelper>& Slot() {
  static PerRun<engine::Ref<SocialEventHelper>> instance;
  return *instance;
}
}  // namespace

void SocialEventHelper::Init() {
  if (Slot()) return;
  engine::SceneObject::Create("__SOCIAL_EVENT_HELPER__")->AddComponent<SocialEventHelper>();
}

SocialEventHelper* SocialEventHelper::Instance() { return Slot().get(); }

void SocialEventHelper::Awake() {
  if (Slot()) return;
  Slot() = this;
  gameObject().DontDestroyOnLoad();
  const std::string channel = BRISEL::BZNative::Instance().GetChannelName();
  IsArvoVersion = channel == "APP_STORE" || channel == "GOOGLE_PLAY";
}
