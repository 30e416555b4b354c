#pragma once
// Tween factories and queries. Every factory starts the tween at once and returns it for
// configuration; the engine owns it until it completes or is killed. Tweens on a transform
// die with its object. The default ease is OutQuad.
#include <functional>
#include <memory>

#include "engine/anim/Tweener.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

class Tween {
 public:
  static Tweener::Ptr Move(Transform* transform, const Vector3& to, float duration);
  static Tweener::Ptr LocalMove(Transform* transform, const Vector3& to, float duration);
  static Tweener::Ptr Scale(Transform* transform, const Vector3& to, float duration);
  static Tweener::Ptr Scale(Transform* transform, float to, float duration);
  // A plain value from `from` to `to`, handed to `onUpdate` every frame.
  static Tweener::Ptr Value(float from, float to, float duration, std::function<void(float)> onUpdate);
  // Generic property tweens.
  static Tweener::Ptr To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                         Object* target = nullptr);

  // Kills every tween with this id; returns how many. With `complete` they jump to their end.
  static int Kill(const TweenId& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int Complete(const TweenId& id) { return Kill(id, true); }
  // Whether a tween with this id is active (in its delay, running or paused).
  static bool IsTweening(const TweenId& id);
  static int ActiveCount();

  // Registers a tween built by hand (custom apply/capture functions).
  static Tweener::Ptr Start(Tweener::Ptr tween);
};

}  // namespace engine
