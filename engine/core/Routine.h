#pragma once
// Routines: timed sequences written as C++20 coroutines and stepped by the frame loop.
//
//   Routine Blink(Light* l) { for (;;) { l->Toggle(); co_await Seconds(0.5f); } }
//   StartRoutine(Blink(light));   // runs at once up to the first wait
//
// Waits: NextFrame(), Seconds(s) (scaled time), RealSeconds(s), Until(pred), While(pred) (checked at
// once, then once a frame), EndOfFrame(), NextFixedStep(), another routine's handle, a sub-routine
// (co_await Child(); stopping the parent stops it), and async operations (scene loads, requests).
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class RoutineState;

// Something that finishes later: scene loads and unloads, web requests, asset unloads.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  // Marks the operation finished and runs the completion callbacks once.
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

struct WaitNextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitPredicate {
  std::function<bool()> predicate;
  bool until;  // true: wait until it holds; false: wait while it holds
};
struct WaitEndOfFrame {};
struct WaitFixedStep {};

inline WaitNextFrame NextFrame() { return {}; }
inline WaitSeconds Seconds(float s) { return {s}; }
inline WaitRealSeconds RealSeconds(float s) { return {s}; }
// The compiler we build with destroys a lambda temporary inside a co_await expression twice. A
// predicate written in place must therefore capture only things with trivial destructors
// (pointers, references, numbers, Ref<>); one that owns state (a shared_ptr, a string) is named
// first: `auto done = [op] { ... }; co_await Until(done);`.
template <class F>
WaitPredicate Until(F&& p) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "name a predicate that owns state before awaiting it (see the note above)");
  return {std::function<bool()>(std::forward<F>(p)), true};
}
template <class F>
WaitPredicate While(F&& p) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "name a predicate that owns state before awaiting it (see the note above)");
  return {std::function<bool()>(std::forward<F>(p)), false};
}
inline WaitEndOfFrame EndOfFrame() { return {}; }
inline WaitFixedStep NextFixedStep() { return {}; }

// A handle to a started routine; safe to keep after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
  bool operator==(const RoutineHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

 private:
  std::weak_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Suspends the routine and records what it waits for.
  struct Awaiter {
    promise_type* promise = nullptr;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Awaiter await_transform(WaitNextFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitPredicate w);
    Awaiter await_transform(WaitEndOfFrame);
    Awaiter await_transform(WaitFixedStep);
    Awaiter await_transform(const RoutineHandle& other);
    Awaiter await_transform(Routine child);
    Awaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return bool(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

// Starts a routine on a host (null host: an engine-level routine that only StopRoutine ends).
// It runs synchronously up to its first wait. An inactive host refuses it (logged, empty handle).
RoutineHandle StartRoutine(Component* host, Routine routine);
// Safe at any time: on a finished routine, and from inside the routine's own step (the step
// finishes, then the routine ends).
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component* host);

}  // namespace engine
