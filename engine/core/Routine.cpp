/*
 * Runs coroutines cooperatively on top of the engine loop. A co_await goes through an
 * await_transform overload, which records in the routine's state what it waits for; the
 * scheduler's frame, fixed-step and end-of-frame passes later resume it when that holds. The
 * scheduler's list keeps the states alive, while handles and the links between routines are weak.
 * Steps can start, stop or wake other routines, so the loops go by index and finished entries stay
 * listed until Compact.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Waits are given in float seconds; their rounding must not cost a whole frame.
constexpr double kTimeEpsilon = 1e-5;
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // Taken out first, so a callback that touches this operation can't disturb the loop; a nested
  // Complete returns at the done_ check.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb(*this);
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  // A suspended routine counts as running here, unlike RoutineState::running, which is set only
  // during a step.
  return s && !s->finished;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check a self-move would destroy the very frame it is meant to keep.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled to sort it by type. It goes no further than the log, so
    // a failed routine still counts as completed and its waiters go on.
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Exception("Routine failed with an unknown exception");
  }
}

namespace {
RoutineScheduler& Scheduler() { return Engine::Get().routines(); }

Routine::Awaiter Suspend(Routine::promise_type& p, RoutineWait wait) {
  Scheduler().MarkSuspended(*p.state, wait);
  return Routine::Awaiter{&p, false};
}
}  // namespace

Routine::Awaiter Routine::promise_type::await_transform(WaitNextFrame) { return Suspend(*this, RoutineWait::NextFrame); }

Routine::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  // The target is an absolute time: at time 10.0, a wait of 0.5 ends in the first later frame that
  // reaches 10.5. Even a wait of 0 takes a frame, as RunFramePass skips routines suspended in the
  // current one.
  state->target = Engine::Get().time().time + double(w.seconds);
  return Suspend(*this, RoutineWait::Seconds);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  state->target = Engine::Get().clock().RealtimeSeconds() + double(w.seconds);
  return Suspend(*this, RoutineWait::RealSeconds);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitPredicate w) {
  // `until` is the predicate's value that ends the wait: with false the routine waits while the
  // predicate holds. If it already matches, the routine goes on without suspending.
  if (!w.predicate || w.predicate() == w.until) return Awaiter{this, true};
  state->predicate = std::move(w.predicate);
  state->until = w.until;
  return Suspend(*this, RoutineWait::Predicate);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitEndOfFrame) { return Suspend(*this, RoutineWait::EndOfFrame); }

Routine::Awaiter Routine::promise_type::await_transform(WaitFixedStep) { return Suspend(*this, RoutineWait::FixedStep); }

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  auto s = other.Lock();
  if (!s || s->finished) return Awaiter{this, true};
  state->awaited = s;
  return Suspend(*this, RoutineWait::Routine);
}

Routine::Awaiter Routine::promise_type::await_transform(Routine child) {
  RoutineScheduler& sched = Scheduler();
  // The promise knows its state only by raw pointer; Find gives the shared one, which makes this
  // routine the child's owner, so stopping it stops the child too.
  auto self = sched.Find(state);
  Component* host = state->hasHost ? state->host.get() : nullptr;
  RoutineHandle h = sched.Start(host, std::move(child), self);
  auto s = h.Lock();
  // Start runs the child's first step, so it may already be over, before this routine was listed
  // as waiting. Without this check the parent would lose a frame. A child that was refused also
  // lets the parent go on.
  if (!s || s->finished) return Awaiter{this, true};
  state->awaited = s;
  return Suspend(*this, RoutineWait::Routine);
}

Routine::Awaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
  if (!op || op->isDone()) return Awaiter{this, true};
  state->operation = op;
  return Suspend(*this, RoutineWait::Async);
}

// ---------------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Find(RoutineState* raw) const {
  for (auto& s : routines_)
    if (s.get() == raw) return s;
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, const std::shared_ptr<RoutineState>& owner) {
  if (!routine) return {};
  if (host && !host->gameObject().activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the object '" + host->gameObject().name() + "' is inactive");
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.Release();
  // Must be set before the first Resume, because await_transform writes through it.
  s->handle.promise().state = s.get();
  s->host = host;
  // Tells a routine started without a host from one whose host has since been destroyed; the host
  // reference is null in both cases.
  s->hasHost = host != nullptr;
  s->owner = owner;
  routines_.push_back(s);
  // The first step runs inside this call, so the returned handle may already be finished. The
  // state is listed beforehand so that the step can find itself when it awaits a child.
  Resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::MarkSuspended(RoutineState& s, RoutineWait wait) {
  s.wait = wait;
  s.suspendFrame = engine_.time().frameCount;
  s.suspendPass = pass_;
}

// Pass a copy of the pointer, not a reference into routines_: the step may start routines and
// reallocate the vector.
void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->finished || s->stopRequested || s->running) return;
  // The old wait is cleared before the step, since the step itself records the next one.
  s->wait = RoutineWait::None;
  s->predicate = nullptr;
  s->operation.reset();
  RoutineState* previous = current_;
  current_ = s.get();
  ++s->running;
  ++depth_;
  s->handle.resume();
  --depth_;
  --s->running;
  current_ = previous;
  if (s->handle.done()) {
    // A routine told to stop during its last step counts as stopped, not completed.
    Finish(s, !s->stopRequested);
  } else if (s->stopRequested) {
    // Carries out a Stop that arrived during the step, now that the coroutine is suspended and can
    // be destroyed.
    Finish(s, false);
  }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s, bool completed) {
  if (s->finished) return;
  // Set before the frame is destroyed: destructors of its locals may call back into the scheduler,
  // and must find this routine already finished.
  s->finished = true;
  if (s->handle) {
    auto h = s->handle;
    s->handle = nullptr;
    h.destroy();
  }
  // Sub-routines awaited inline end with their parent.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto child = routines_[i];
    if (!child->finished && child->owner.lock() == s) Stop(child);
  }
  // Waiters of a stopped routine aren't woken here; a later RunFramePass sees that it has finished
  // and resumes them.
  if (!completed) return;
  // Routines waiting for this one go on at once.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto w = routines_[i];
    if (!w->finished && w->wait == RoutineWait::Routine && w->awaited.lock() == s) {
      if (w->hasHost && !w->host) {
        Stop(w);
        continue;
      }
      Resume(w);
    }
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->finished) return;
  // A coroutine can't be destroyed while it executes, so a running one is only marked.
  if (s->running) {
    s->stopRequested = true;  // ends when its current step suspends
    return;
  }
  s->stopRequested = true;
  Finish(s, false);
}

void RoutineScheduler::StopHost(const Component* host) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->finished && s->hasHost && s->host.get() == host) Stop(s);
  }
}

void RoutineScheduler::StopAll() {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->finished) {
      // Makes Stop end the routine here and now instead of leaving a request for its next
      // suspension.
      s->running = 0;
      Stop(s);
    }
  }
  routines_.clear();
}

void RoutineScheduler::RunFramePass() {
  const std::uint64_t pass = ++pass_;
  const std::int64_t frame = engine_.time().frameCount;
  const double now = engine_.time().time;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // Looked at in place; a shared hold is taken only to act on it or to call out (a predicate
    // or an operation may start and stop routines).
    RoutineState* r = routines_[i].get();
    if (r->finished || r->running) continue;
    if (r->hasHost && !r->host) {
      Stop(std::shared_ptr<RoutineState>(routines_[i]));
      continue;
    }
    // Stops a routine from being resumed again in the pass or frame it suspended in. Suspended by
    // fixed pass 20 of frame 7, it is skipped by frame pass 21 of frame 7 and looked at again in
    // frame 8. Routines started during this loop are passed over the same way.
    if (r->suspendPass >= pass || r->suspendFrame >= frame) continue;
    bool ready = false;
    switch (r->wait) {
      case RoutineWait::NextFrame: ready = true; break;
      // 0.1f widens to about 0.1000000015, so without the tolerance a frame at exactly 0.1 would
      // come too early.
      case RoutineWait::Seconds: ready = now + kTimeEpsilon >= r->target; break;
      case RoutineWait::RealSeconds: ready = engine_.clock().RealtimeSeconds() + kTimeEpsilon >= r->target; break;
      case RoutineWait::Predicate: {
        auto s = routines_[i];
        ready = !s->predicate || s->predicate() == s->until;
        // The predicate may itself have stopped this routine, so finished is checked after the
        // call.
        if (ready && !s->finished) Resume(s);
        continue;
      }
      case RoutineWait::Routine: {
        auto a = r->awaited.lock();
        // Catches awaited routines that were stopped or are gone; completed ones wake their
        // waiters directly in Finish.
        ready = !a || a->finished;
        break;
      }
      case RoutineWait::Async: {
        auto s = routines_[i];
        ready = !s->operation || s->operation->isDone();
        if (ready && !s->finished) Resume(s);
        continue;
      }
      default: break;
    }
    if (ready && !r->finished) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  Compact();
}

void RoutineScheduler::RunFixedPass() {
  const std::uint64_t pass = ++pass_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const RoutineState* r = routines_[i].get();
    // Compares passes but not frames, because one frame may hold several fixed steps: suspended in
    // pass 20, a routine goes on in pass 21 of the same frame.
    if (r->finished || r->running || r->wait != RoutineWait::FixedStep || r->suspendPass >= pass) continue;
    auto s = routines_[i];
    if (s->hasHost && !s->host) {
      Stop(s);
      continue;
    }
    Resume(s);
  }
}

void RoutineScheduler::RunEndOfFramePass() {
  const std::uint64_t pass = ++pass_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const RoutineState* r = routines_[i].get();
    // Without a frame check, a routine that suspends in the frame pass resumes at the end of that
    // same frame; one that waits again during this pass is left for the next.
    if (r->finished || r->running || r->wait != RoutineWait::EndOfFrame || r->suspendPass >= pass) continue;
    auto s = routines_[i];
    if (s->hasHost && !s->host) {
      Stop(s);
      continue;
    }
    Resume(s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // With a step in progress, a loop further out may be indexing routines_, and erasing would shift
  // its entries.
  if (depth_ > 0) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                  routines_.end());
}

// ---------------------------------------------------------------------------------------------

RoutineHandle StartRoutine(Component* host, Routine routine) { return Scheduler().Start(host, std::move(routine)); }

void StopRoutine(const RoutineHandle& handle) {
  auto s = handle.Lock();
  if (!s) return;
  // With no engine left there is nothing to stop, so the call does nothing.
  if (Engine* e = Engine::Current()) e->routines().Stop(s);
}

void StopAllRoutines(Component* host) {
  if (Engine* e = Engine::Current()) e->routines().StopHost(host);
}

}  // namespace engine
