/*
 * Keeps one application object alive, starts the sound component beside it and passes engine and
 * plugin messages on. Awake names the object and claims the single slot; Start then runs the start
 * hook that a derived class can override. Background and foreground messages are raised as events,
 * and plugin replies go straight to the BZNative instance.
 */
#include "native/KTApplication.h"

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "native/BZNative.h"
#include "native/KTSound2D.h"

NZ_DEFINE_COMPONENT(KTApplication) {
  t.Method("Native_Callback", &KTApplication::Native_Callback)
      .Method("ApplicationDidEnterBackground", &KTApplication::ApplicationDidEnterBackground)
      .Method("ApplicationWillEnterForeground", &KTApplication::ApplicationWillEnterForeground);
}

namespace {
engine::Ref<KTApplication>& Slot() {
  static PerRun<engine::Ref<KTApplication>> instance;
  return *instance;
}
}  // namespace

KTApplication* KTApplication::AppInstance() { return Slot().get(); }
void KTApplication::SetAppInstance(KTApplication* app) { Slot() = app; }

void KTApplication::Awake() {
  gameObject().SetName("_BZLibraryEngine_");
  SuperOnAwake();
}

void KTApplication::Start() { SuperOnStart(); }

void KTApplication::Update() {
  RealTimeAtFrameStartSinceStartup = static_cast<float>(engine::Engine::Get().time().frameStartRealtime);
}

bool KTApplication::Busy() const {
  // Uses the engine's double value, because a float of large uptime is too coarse for
  // milliseconds. A frame begun at 12.000 s and asked at 12.020 s is busy, as 0.020 exceeds 0.016.
  return engine::Time::realtimeSinceStartupAsDouble() - engine::Engine::Get().time().frameStartRealtime > 0.016;
}

void KTApplication::SuperOnAwake() {
  if (KTApplication* existing = AppInstance(); existing && existing != this) {
    engine::Log::Error("There can be only one application object; this object '" + gameObject().name() +
                       "' will be destroyed");
    // The whole scene object goes, not just this component. Returning here keeps the duplicate
    // from taking the slot or adding a second sound component.
    engine::Destroy(&gameObject());
    return;
  }
  engine::Engine::Get().SetTargetFrameRate(60);
  SetAppInstance(this);
  gameObject().AddComponent<KTSound2D>();
  gameObject().DontDestroyOnLoad();
}

void KTApplication::SuperOnStart() { OnApplicationStart(); }

void KTApplication::ApplicationDidEnterBackground() { onApplicationDidEnterBackground.Raise(); }

void KTApplication::ApplicationWillEnterForeground() { onApplicationWillEnterForeground.Raise(); }

void KTApplication::OnMoreGameEvent(MoreGameEvent e) { onMoreGameEventCallback.Raise(e); }

void KTApplication::Native_Callback(const std::string& message) { BRISEL::BZNative::Instance().Native_Callback(message); }
