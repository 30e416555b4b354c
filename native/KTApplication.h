#pragma once
// The application object: the one persistent scene object of a run ("_BZLibraryEngine_") that
// carries the application-wide services and receives the native plugin's replies. The game uses it
// through its start-up component, which derives from it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class KTApplication : public engine::Behaviour {
  NZ_COMPONENT(KTApplication, engine::Behaviour)

 public:
  enum class MoreGameEvent : int { Show = 0, Close = 1, Selected = 2 };

  // The single live application object, or none.
  static KTApplication* AppInstance();

  engine::Event<> onApplicationDidEnterBackground;
  engine::Event<> onApplicationWillEnterForeground;
  engine::Event<MoreGameEvent> onMoreGameEventCallback;

  // Real time since start-up at the start of the current frame.
  float RealTimeAtFrameStartSinceStartup = 0.0f;
  // More than 0.016 s of real time spent in this frame.
  bool Busy() const;

  // The message target of the native plugin.
  void Native_Callback(const std::string& message);

  // Creation set-up: one instance, 60 frames per second, the sound manager, kept across loads.
  virtual void SuperOnAwake();
  virtual void SuperOnStart();
  virtual void ApplicationDidEnterBackground();
  virtual void ApplicationWillEnterForeground();
  virtual void OnApplicationStart() {}
  virtual void OnMoreGameEvent(MoreGameEvent e);

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  static void SetAppInstance(KTApplication* app);
};
