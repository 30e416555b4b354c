/*
 * Turns property changes into tweeners and hands them to the engine's TweenSystem. The factories
 * wrap a getter and a setter in capture and apply functions, and Start registers the result. Kills
 * and queries go the other way, scanning the system's list and skipping tweens that are already
 * done. They report zero or false when there is no engine or no tween system.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Unclamped on purpose of overshooting eases: from 10 to 20, a progress of 1.1 gives 21, which a
// clamp would cut to 20.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
  return T::LerpUnclamped(a, b, t);
}
template <>
float LerpValue<float>(const float& a, const float& b, float t) {
  return a + (b - a) * t;
}

// The start value lives on the heap because two separate closures need it: capture writes it when
// the tween starts and apply reads it on later frames. A plain copy in each closure would leave
// apply with the default value.
template <class T>
Tweener::Ptr MakeTo(std::function<T()> getter, std::function<void(T)> setter, T to, float duration, Object* target) {
  auto from = std::make_shared<T>();
  auto capture = [getter, from] {
    if (getter) *from = getter();
  };
  auto apply = [setter, from, to](float p) {
    if (setter) setter(LerpValue(*from, to, p));
  };
  auto t = std::make_shared<Tweener>(duration, capture, apply);
  if (target) t->SetTarget(target);
  return Tween::Start(t);
}

// An empty id matches nothing, not even another empty id; otherwise killing by an unset id would
// end every untagged tween.
bool SameId(const TweenId& a, const TweenId& b) {
  return !std::holds_alternative<std::monostate>(a) && a == b;
}
}  // namespace

// Without an engine the tween comes back killed rather than null, so chained configuration calls
// on the result still work.
Tweener::Ptr Tween::Start(Tweener::Ptr tween) {
  Engine* e = Engine::Current();
  if (!e) {
    Log::Error("A tween was started without a running engine");
    tween->Kill();
    return tween;
  }
  e->System<TweenSystem>().Add(tween);
  return tween;
}

// The closures hold a Ref and test it on each call, because the transform can go away while the
// tween lives. A null transform gives a tween without a target whose setter does nothing.
Tweener::Ptr Tween::Move(Transform* transform, const Vector3& to, float duration) {
  Ref<Transform> t(transform);
  return MakeTo<Vector3>([t] { return t ? t->position() : Vector3(); },
                         [t](Vector3 v) {
                           if (t) t->SetPosition(v);
                         },
                         to, duration, transform ? &transform->gameObject() : nullptr);
}

Tweener::Ptr Tween::LocalMove(Transform* transform, const Vector3& to, float duration) {
  Ref<Transform> t(transform);
  return MakeTo<Vector3>([t] { return t ? t->localPosition() : Vector3(); },
                         [t](Vector3 v) {
                           if (t) t->SetLocalPosition(v);
                         },
                         to, duration, transform ? &transform->gameObject() : nullptr);
}

Tweener::Ptr Tween::Scale(Transform* transform, const Vector3& to, float duration) {
  Ref<Transform> t(transform);
  return MakeTo<Vector3>([t] { return t ? t->localScale() : Vector3(); },
                         [t](Vector3 v) {
                           if (t) t->SetLocalScale(v);
                         },
                         to, duration, transform ? &transform->gameObject() : nullptr);
}

Tweener::Ptr Tween::Scale(Transform* transform, float to, float duration) {
  return Scale(transform, Vector3(to, to, to), duration);
}

// Both ends are fixed at the call, so there is nothing to capture when the delay ends.
Tweener::Ptr Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto apply = [from, to, onUpdate](float p) {
    if (onUpdate) onUpdate(from + (to - from) * p);
  };
  return Start(std::make_shared<Tweener>(duration, nullptr, apply));
}

Tweener::Ptr Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                       Object* target) {
  return MakeTo<float>(std::move(getter), std::move(setter), to, duration, target);
}

namespace {
// Activity is tested again at each visit, so a tween that an earlier callback ended is neither
// killed nor counted a second time.
template <class Pred>
int KillWhere(Pred pred, bool complete) {
  Engine* e = Engine::Current();
  if (!e) return 0;
  auto* sys = e->FindSystem<TweenSystem>();
  if (!sys) return 0;
  // Snapshot: completion callbacks may start or kill tweens.
  auto tweens = sys->tweens();
  int n = 0;
  for (auto& t : tweens) {
    if (t->IsActive() && pred(*t)) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}
}  // namespace

int Tween::Kill(const TweenId& id, bool complete) {
  return KillWhere([&id](const Tweener& t) { return SameId(t.id(), id); }, complete);
}

// Null returns early and matches nothing. HasTarget keeps tweens that were never bound out of the
// comparison.
int Tween::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const Tweener& t) { return t.HasTarget() && t.target() == target; }, complete);
}

bool Tween::IsTweening(const TweenId& id) {
  Engine* e = Engine::Current();
  auto* sys = e ? e->FindSystem<TweenSystem>() : nullptr;
  if (!sys) return false;
  for (auto& t : sys->tweens())
    if (t->IsActive() && SameId(t->id(), id)) return true;
  return false;
}

int Tween::ActiveCount() {
  Engine* e = Engine::Current();
  auto* sys = e ? e->FindSystem<TweenSystem>() : nullptr;
  if (!sys) return 0;
  int n = 0;
  for (auto& t : sys->tweens())
    if (t->IsActive()) ++n;
  return n;
}

}  // namespace engine
