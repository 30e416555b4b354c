/*
 * Holds the record the scheduler keeps for each started routine and declares the passes that step
 * them. A wait is stored as a kind plus the few fields that kind needs, and each pass method
 * stands for one point in the frame. The scheduler's list owns the states through shared pointers,
 * while handles and links between routines are weak.
 */
#pragma once
// Steps the routines started on the current engine. Internal to the engine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, Predicate, EndOfFrame, FixedStep, Routine, Async };

class RoutineState {
 public:
  Routine::Handle handle;
  Ref<Component> host;
  // Tells an engine-level routine from one whose component is gone, since the Ref reads null in
  // both cases.
  bool hasHost = false;
  RoutineWait wait = RoutineWait::None;
  double target = 0;
  std::function<bool()> predicate;
  bool until = true;
  // Weak, so two routines that wait for each other do not keep each other alive.
  std::weak_ptr<RoutineState> awaited;
  // Shared, so the operation outlives a caller that drops its own pointer while the routine waits.
  std::shared_ptr<AsyncOperation> operation;
  std::int64_t suspendFrame = 0;
  std::uint64_t suspendPass = 0;
  int running = 0;
  bool finished = false;
  bool stopRequested = false;
  std::weak_ptr<RoutineState> owner;  // set for sub-routines awaited inline
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(class Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* host, Routine routine, const std::shared_ptr<RoutineState>& owner = nullptr);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopHost(const Component* host);
  void StopAll();

  void RunFramePass();    // step 6
  void RunFixedPass();    // after each fixed step
  void RunEndOfFramePass();  // step 11

  // Called from inside a routine's step to record its wait.
  RoutineState* Running() const { return current_; }
  void MarkSuspended(RoutineState& s, RoutineWait wait);
  std::shared_ptr<RoutineState> Find(RoutineState* raw) const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  void Finish(const std::shared_ptr<RoutineState>& s, bool completed);
  void Compact();

  class Engine& engine_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  RoutineState* current_ = nullptr;
  std::uint64_t pass_ = 1;
  int depth_ = 0;
};

}  // namespace engine
