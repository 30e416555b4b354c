#pragma once
// The frame loop and the owner of every engine service. One engine is current at a time; the
// static facades (Time, Scenes, Resources, Prefs, ...) talk to it.
//
// One frame (Tick), in this order:
//  1. queued messages posted from outside (native replies), focus changes
//  2. input sampling
//  3. pending Starts
//  4. fixed steps while the accumulator holds one: FixedUpdate, physics step, contact callbacks,
//     routines waiting for the fixed step
//  5. Update (creation order), after a second start point for components created in step 4
//  6. routines resume, delayed calls fire, delayed destroys come due
//  7. scene operations progress (additive loads activate, then the scene-loaded event fires)
//  8. animation (clips, animators, tweens) and clip events
//  9. LateUpdate
// 10. render, OnPostRender
// 11. end of frame: end-of-frame routines, the destroy queue, a pending single-scene load
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/LiveEntries.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;
class Scene;
class Scenes;
class Transform;
class RoutineScheduler;
class Resources;
class PrefsStore;

// A module of the engine that takes part in the frame loop (physics, input, animation, render).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep() {}
  virtual void OnAnimate() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  // Lower runs first within a phase.
  virtual int Priority() const { return 0; }
};

namespace detail {
// Dense ids for system types, so an engine finds its systems by index rather than by hashing
// the type's name on every look-up.
std::size_t NextSystemTypeId();
template <class T>
std::size_t SystemTypeId() {
  static const std::size_t id = NextSystemTypeId();
  return id;
}
}  // namespace detail

struct EngineConfig {
  // Headless runs and tests step a fixed dt; windowed runs read the clock.
  std::optional<double> fixedDt = 1.0 / 60.0;
  // The clock to use; the engine makes a FakeClock when none is given.
  std::shared_ptr<Clock> clock;
  // Writable data folder (preferences, saved images). Empty: no preference store is opened.
  std::string dataDir;
  // Folder holding resources/ and streaming/, given by whoever runs the engine; $NOZZLE_CONTENT_DIR
  // overrides it. Empty: no content.
  std::string contentDir;
  bool headless = true;
  // False: sound clips keep only their lengths, for runs nothing can hear (voices still play,
  // silently, and end on time).
  bool keepSoundSamples = true;
};

struct TimeState {
  double time = 0;           // scaled game time
  double unscaledTime = 0;
  double deltaTime = 0;      // scaled, clamped
  double unscaledDeltaTime = 0;
  double smoothDeltaTime = 1.0 / 60.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double frameStartRealtime = 0;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  static Engine& Get();  // Current(), which must exist

  // One frame. Without an argument: the configured fixed dt, or the clock's elapsed real time.
  void Tick();
  void Tick(double dt);
  void RunFrames(int frames);

  const EngineConfig& config() const { return config_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  std::shared_ptr<Clock> clockPtr() { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  Scenes& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  PrefsStore* prefs() { return prefs_.get(); }
  // The store's path and why it could not be opened; empty when it is open or none was asked for.
  const std::string& prefsError() const { return prefsError_; }
  // Saved progress kept in files beside the store (a level's dust mask): a file whose last write
  // failed is listed with the reason until a later write of it lands or it is deleted, so a run
  // that ends without it can say so like a store that could not save.
  void NoteFileSaved(const std::string& path, bool saved, const std::string& reason = {});
  const std::map<std::string, std::string>& unsavedFiles() const { return unsavedFiles_; }

  // Engine modules, created on first use and stepped in their phases.
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(detail::SystemTypeId<T>(), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    const std::size_t id = detail::SystemTypeId<T>();
    return id < systems_.size() ? static_cast<T*>(systems_[id]) : nullptr;
  }

  // Thread-safe: queues a call of `method` with a text argument on the active object named
  // `objectName`, delivered at the start of the next frame.
  void PostMessage(std::string objectName, std::string method, std::string text);
  // Focus and pause reported by the platform; delivered at the start of the next frame.
  void SetApplicationFocus(bool focused);
  void SetApplicationPause(bool paused);
  bool HasFocus() const { return focused_; }

  // Closes the application as a phone does when it is left and then ended: delivers anything
  // queued, then pause, focus loss and quit to every enabled component at once (outside a frame),
  // and writes what the preference store still holds back. Later calls do nothing.
  void LeaveApplication();
  bool HasLeft() const { return left_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Seconds without input before the screen may dim: kNeverSleep keeps it on, kSystemSetting
  // (the start value) leaves it to the system.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int value) { sleepTimeout_ = value; }
  // Whether frames go on while the application is in the background. Both may be set from any thread.
  bool runInBackground() const { return runInBackground_; }
  void SetRunInBackground(bool on) { runInBackground_ = on; }

  // Raised at the very end of each frame (after the destroy queue); used by tools and tests.
  Event<>& OnFrameEnd() { return onFrameEnd_; }

  // --- used by the object model; not for game code ---
  Scene* CreationScene();
  void PushCreationScene(Scene* scene);
  void PopCreationScene();
  void RegisterCallbacks(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object* o, double delay);
  void DestroyObjectNow(SceneObject* obj);
  void DestroyComponentNow(Component* c);
  void AwakeAndEnable(Component* c);
  void RefreshActive(SceneObject* root);
  void RunStarts();
  void AddInvoke(Component* host, const std::string& method, double delay, double repeat);
  void CancelInvokes(Component* host, const std::string* method);
  bool IsInvoking(const Component* host, const std::string& method) const;
  void SetSceneLive(Scene* scene);

 private:
  struct PostedMessage {
    std::string objectName, method, text;
  };
  struct PendingInvoke {
    Ref<Component> host;
    std::string method;
    double due;
    double repeat;
    std::int64_t serial;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };

  void AddSystem(std::size_t typeId, std::unique_ptr<EngineSystem> system);
  void DeliverMessages();
  template <class F>
  void ForEachEnabledComponent(F&& f);
  void RunFixedSteps();
  void RunUpdates(unsigned maskBit);
  void RunInvokes();
  void ProcessDestroyQueue();
  template <class F>
  void ForEachSystem(F&& f);

  EngineConfig config_;
  std::shared_ptr<Clock> clock_;
  TimeState time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Scenes> scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<PrefsStore> prefs_;
  std::string prefsError_;
  std::map<std::string, std::string> unsavedFiles_;  // path -> why its last write failed
  std::vector<EngineSystem*> systems_;  // by SystemTypeId; null where none was made
  std::vector<std::unique_ptr<EngineSystem>> systemList_;
  std::vector<Scene*> creationStack_;

  std::vector<Ref<Component>> fixedList_, updateList_, lateList_;
  LiveEntries fixedLive_, updateLive_, lateLive_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<PendingInvoke> invokes_;
  std::int64_t invokeSerial_ = 0;
  bool inInvokePass_ = false;

  std::mutex messageMutex_;
  std::vector<PostedMessage> messages_;
  std::vector<std::pair<bool, bool>> focusEvents_;  // (isFocus, value)
  bool focused_ = true;
  bool quitRequested_ = false;
  bool left_ = false;
  int targetFrameRate_ = -1;
  // Atomic: a download may set them from its own thread.
  std::atomic<int> sleepTimeout_{kSystemSetting};
  std::atomic<bool> runInBackground_{false};
  Event<> onFrameEnd_;
  Engine* previous_ = nullptr;
};

// Destroys a scene object (with its children), a component or an asset at the end of the frame,
// or `delay` seconds of scaled time later.
void Destroy(Object* object, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
  if (T* p = ref.get()) Destroy(static_cast<Object*>(p), delay);
}

}  // namespace engine
