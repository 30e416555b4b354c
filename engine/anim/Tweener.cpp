/*
 * Runs the life of one tween: delay, start, repeated eased steps, and one finish. Advance drives
 * it frame by frame, while Kill can end it from outside at any point. Both end in Finish, and
 * done_ then turns later calls into no-ops. User callbacks may kill the tween, so Advance checks
 * done_ again after they run.
 */
#include "engine/anim/Tweener.h"

#include <cmath>

namespace engine {

namespace {
// Frame times arrive as float-rounded sums; their rounding must not cost a whole frame.
constexpr double kEpsilon = 1e-5;
}

Tweener::Tweener(float duration, Capture capture, Apply apply)
    : duration_(duration > 0.0f ? duration : 0.0f), capture_(std::move(capture)), apply_(std::move(apply)) {}

Tweener::Ptr Tweener::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return shared_from_this();
}
// Clears the custom function, which EaseAt would otherwise prefer over the named ease.
Tweener::Ptr Tweener::SetEase(Ease ease) {
  ease_ = ease;
  customEase_ = nullptr;
  return shared_from_this();
}
Tweener::Ptr Tweener::SetEase(EaseFunction ease) {
  customEase_ = std::move(ease);
  return shared_from_this();
}
Tweener::Ptr Tweener::SetId(std::string id) {
  id_ = std::move(id);
  return shared_from_this();
}
Tweener::Ptr Tweener::SetId(std::int64_t id) {
  id_ = id;
  return shared_from_this();
}
Tweener::Ptr Tweener::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return shared_from_this();
}
// Zero loops counts as one play.
Tweener::Ptr Tweener::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return shared_from_this();
}
// The flag remembers that a target was set, which tells a target that died from one that never
// existed.
Tweener::Ptr Tweener::SetTarget(Object* target) {
  hasTarget_ = target != nullptr;
  target_ = target;
  return shared_from_this();
}
Tweener::Ptr Tweener::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

// Created on first request; on a finished tween it is already complete, so a late waiter does not
// hang.
std::shared_ptr<AsyncOperation> Tweener::WaitForCompletion() {
  if (!operation_) {
    operation_ = std::make_shared<AsyncOperation>();
    if (done_) operation_->Complete();
  }
  return operation_;
}

float Tweener::EaseAt(float t) const { return customEase_ ? customEase_(t) : Easing::Evaluate(ease_, t); }

void Tweener::Start() {
  started_ = true;
  if (capture_) capture_();
}

void Tweener::Finish(bool completed) {
  done_ = true;
  completed_ = completed;
  // Keep this alive through the callbacks: they may drop the last outside reference.
  auto self = weak_from_this().lock();
  if (completed && onComplete_) {
    // Runs a copy, so a callback that replaces the completion handler does not destroy the
    // function being executed.
    auto cb = onComplete_;
    cb();
  }
  if (operation_) operation_->Complete();
}

void Tweener::Kill(bool complete) {
  if (done_) return;
  // A tween whose target is gone ends without applying a value or calling its completion callback.
  if (complete && !(hasTarget_ && !target_)) {
    if (!started_) Start();
    // An even number of yoyo loops ends back at the start: 2 loops finish at 0, 3 at 1.
    bool forward = !(loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0);
    if (apply_) apply_(EaseAt(forward ? 1.0f : 0.0f));
    Finish(true);
    return;
  }
  Finish(false);
}

void Tweener::Advance(double dt) {
  if (done_) return;
  if (hasTarget_ && !target_) {
    Finish(false);
    return;
  }
  if (paused_) return;
  double carry = dt;
  // Time beyond the delay goes to the tween: with a delay of 0.1 and steps of 0.06, the second
  // step carries 0.02.
  if (delayElapsed_ + kEpsilon < delay_) {
    delayElapsed_ += dt;
    if (delayElapsed_ + kEpsilon < delay_) return;
    carry = delayElapsed_ - delay_;
    if (carry < 0) carry = 0;
  }
  if (!started_) Start();
  if (done_) return;
  elapsed_ += carry;
  const double d = duration_;
  float progress;
  bool finished = false;
  bool forward = true;
  // A zero duration cannot be divided into cycles, so the first step ends the tween.
  if (d <= 0.0) {
    finished = true;
    forward = !(loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0);
    progress = forward ? 1.0f : 0.0f;
  } else {
    // With d = 0.5 and elapsed 0.7, cycles is 1.4, loop is 1 and p is 0.4; yoyo plays that loop
    // backwards, giving 0.6.
    double cycles = (elapsed_ + kEpsilon) / d;
    long long loop = static_cast<long long>(std::floor(cycles));
    if (loops_ > 0 && loop >= loops_) {
      finished = true;
      forward = !(loopType_ == LoopType::Yoyo && loops_ % 2 == 0);
      progress = forward ? 1.0f : 0.0f;
    } else {
      double local = elapsed_ - static_cast<double>(loop) * d;
      if (local < 0) local = 0;
      float p = static_cast<float>(local / d);
      if (p > 1.0f) p = 1.0f;
      forward = loopType_ == LoopType::Restart || loop % 2 == 0;
      progress = forward ? p : 1.0f - p;
    }
  }
  if (apply_) apply_(EaseAt(progress));
  if (done_) return;
  if (finished && !done_) Finish(true);
}

}  // namespace engine
