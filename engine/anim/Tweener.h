#pragma once
// One running tween: eases a value from where it is when the tween starts (after its delay) to
// a target over a duration. Configuration calls chain:
//   Tween::Move(t, to, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.1f)->OnComplete([] { ... });
// A tween created during a frame first advances in the next frame's animation phase, so a
// 1 s tween ends on the same frame as a 1 s routine wait started alongside it. A tween bound to a
// target object dies silently with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/anim/Easing.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// Tweens can be tagged with a number or a text and killed or queried by it.
using TweenId = std::variant<std::monostate, std::int64_t, std::string>;

class Tweener : public std::enable_shared_from_this<Tweener> {
 public:
  using Ptr = std::shared_ptr<Tweener>;
  // Called with the eased progress (0 at the start value, 1 at the target; may overshoot).
  using Apply = std::function<void(float)>;
  // Called once when the tween starts, to take the start value.
  using Capture = std::function<void()>;

  Tweener(float duration, Capture capture, Apply apply);

  Ptr SetDelay(float seconds);
  Ptr SetEase(Ease ease);
  Ptr SetEase(EaseFunction ease);
  Ptr SetId(std::string id);
  Ptr SetId(std::int64_t id);
  // True: advances on unscaled time (goes on while the time scale is 0).
  Ptr SetUpdate(bool unscaledTime);
  // `loops` plays in all (-1: forever); Yoyo plays every second loop backwards.
  Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
  // The tween dies with this object (none: lives until done).
  Ptr SetTarget(Object* target);
  Ptr OnComplete(std::function<void()> callback);

  // Ends the tween now. With `complete` it jumps to its end value and runs its completion
  // callback first. Waiting routines resume either way.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // Neither completed nor killed.
  bool IsActive() const { return !done_; }
  bool IsPlaying() const { return !done_ && !paused_; }
  bool IsComplete() const { return completed_; }
  bool IsStarted() const { return started_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  // Seconds played since the start, over all loops (the delay not counted).
  float Elapsed() const { return static_cast<float>(elapsed_); }
  const TweenId& id() const { return id_; }
  bool HasTarget() const { return hasTarget_; }
  Object* target() const { return target_.get(); }
  bool unscaledTime() const { return unscaled_; }

  // An operation that completes when the tween completes or is killed (co_await it).
  std::shared_ptr<AsyncOperation> WaitForCompletion();

  // --- engine side
  void Advance(double dt);
  std::int64_t bornFrame = -1;

 private:
  float EaseAt(float t) const;
  void Start();
  void Finish(bool completed);

  float duration_;
  Capture capture_;
  Apply apply_;
  float delay_ = 0.0f;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  Ease ease_ = Ease::OutQuad;
  EaseFunction customEase_;
  TweenId id_;
  bool unscaled_ = false;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool hasTarget_ = false;
  Ref<Object> target_;
  std::function<void()> onComplete_;
  bool started_ = false;
  bool paused_ = false;
  bool done_ = false;
  bool completed_ = false;
  std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace engine
