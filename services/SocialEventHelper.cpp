/*
 * Sends app events to the analytics sink once the ad SDK is ready. Init creates the object, and
 * its Awake claims the shared slot, checks the store channel and starts the StartSdk routine.
 * IsArvoVersion and SdkInitialized together gate what goes out: events tracked before both are
 * true are logged and dropped, not queued.
 */
#include "services/SocialEventHelper.h"

#include <nlohmann/json.hpp>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "native/BZNative.h"
#include "services/AnalyticsSink.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"

NZ_DEFINE_COMPONENT(SocialEventHelper) {}

namespace {
engine::Ref<SocialEventHelper>& Slot() {
  static PerRun<engine::Ref<SocialEventHelper>> instance;
  return *instance;
}
}  // namespace

void SocialEventHelper::Init() {
  if (Slot()) return;
  // The new component is not stored here, since its Awake enters it in the slot.
  engine::SceneObject::Create("__SOCIAL_EVENT_HELPER__")->AddComponent<SocialEventHelper>();
}

SocialEventHelper* SocialEventHelper::Instance() { return Slot().get(); }

void SocialEventHelper::Awake() {
  // The first component keeps the slot; a later one returns before reading the channel, so its
  // IsArvoVersion stays false and it sends nothing.
  if (Slot()) return;
  Slot() = this;
  gameObject().DontDestroyOnLoad();
  const std::string channel = BRISEL::BZNative::Instance().GetChannelName();
  IsArvoVersion = channel == "APP_STORE" || channel == "GOOGLE_PLAY";
  if (IsArvoVersion) StartRoutine(StartSdk());
}

engine::Routine SocialEventHelper::StartSdk() {
  // Tested before the first wait, so a ready ad SDK causes no delay; otherwise it is asked again
  // every second, without a time limit.
  while (!Common::IsAdSdkInitialized()) {
    engine::Log::Info("SocialEventHelper: waiting for the ad SDK");
    co_await engine::Seconds(1.0f);
  }
  if (!SdkInitialized) {
    SdkInitialized = true;
    AnalyticsSink::Send("social", "initialize");
    engine::Log::Info("SocialEventHelper: SDK initialised");
    AnalyticsSink::Send("social", "activate_app");
  }
}

void SocialEventHelper::OnApplicationFocus(bool focused) {
  if (!focused && IsArvoVersion && SdkInitialized) AnalyticsSink::Send("social", "activate_app");
}

void SocialEventHelper::OnDestroy() {
  // Only the owner empties the slot, so destroying a duplicate leaves the registered helper in
  // place.
  if (Slot().get() == this) Slot() = nullptr;
}

void SocialEventHelper::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

// The parameters are taken by value so the configuration version can be added without touching the
// caller's map; it replaces any "confversion" the caller passed.
void SocialEventHelper::TrackEvent(const std::string& eventName, std::map<std::string, std::string> parameters) {
  SocialEventHelper* h = Instance();
  if (!h || !h->IsArvoVersion || !h->SdkInitialized) {
    engine::Log::Info("SocialEventHelper: not started, event " + eventName + " not sent");
    return;
  }
  parameters["confversion"] = QuillfenHelper::GetConfVersion();
  AnalyticsSink::Send("social", eventName, nlohmann::json(parameters).dump());
}
