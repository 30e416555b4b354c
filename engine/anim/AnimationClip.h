#pragma once
// A clip: keyframed curves bound to properties of an object and its children, and events that
// call a method by name at a time. Clips are assets: made in code (Create), or built by path
// from a registered builder through Resources::Load<AnimationClip>(path).
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// One curve and the property it drives. `path` names a descendant of the animated object
// ("Body/Lid"; empty for the object itself); `typeName` and `property` name the property:
//   "Transform": "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z"
//   "GameObject": "active" (on above 0.5)
//   any pair registered in AnimatedProperties ("Camera" "fieldOfView", "CanvasGroup" "alpha").
struct CurveBinding {
  std::string path;
  std::string typeName;
  std::string property;
  AnimationCurve curve;
};

// Calls `functionName` on the components of the animated object when the clip passes `time`.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  MethodArg parameter;
};

class AnimationClip : public Asset {
 public:
  using Builder = std::function<void(AnimationClip&)>;
  using EulerCache = std::unordered_map<std::uint64_t, Vector3>;

  AnimationClip() = default;
  ~AnimationClip() override;

  // A clip owned by the current engine's resources, named `name`.
  static AnimationClip* Create(const std::string& name);
  // Lets Resources::Load<AnimationClip>(path) build the clip at `path`.
  static void Register(const std::string& path, Builder build);

  float length = 0.0f;  // seconds; grows to cover the curves and events added
  WrapMode wrapMode = WrapMode::Once;
  float frameRate = 60.0f;

  // Sets (or replaces) the curve of one property.
  void SetCurve(const std::string& path, const std::string& typeName, const std::string& property, AnimationCurve curve);
  void ClearCurves() {
    curves_.clear();
    roles_.clear();
    entries_.clear();
    targets_.clear();
  }
  // Adds an event; events stay in time order (equal times keep the order they were added in).
  void AddEvent(float time, std::string functionName, MethodArg parameter = {});
  void ClearEvents() { events_.clear(); }

  const std::vector<CurveBinding>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // The events a player passes moving from `from` to `to` (its unwrapped time; `from` below 0
  // before the first frame), in the order they fire: each cycle of a repeating clip (or of any
  // clip with `loop`) fires again.
  std::vector<AnimationEvent> EventsBetween(float from, float to, bool loop = false) const;
  bool empty() const { return curves_.empty() && events_.empty(); }

  // Writes every curve's value at `time` onto `root` and its descendants (no events).
  void SampleAnimation(SceneObject& root, float time) const { Sample(root, time, nullptr); }
  // As SampleAnimation; `cache` keeps each transform's Euler angles between samples so that
  // axes animated separately combine without reading the rotation back.
  void Sample(SceneObject& root, float time, EulerCache* cache) const;

 private:
  // What each curve drives, worked out from its names once instead of on every sample.
  struct CurveRole {
    enum Kind : unsigned char { kActive, kIgnored, kEuler, kProperty } kind;
    signed char axis = -1;      // kEuler
    bool onTransform = false;   // kProperty: the transform itself, else a component by type name
  };
  // kProperty: the registered setter, looked up until one is found (entries never move).
  const AnimatedProperties::Entry* PropertyEntry(std::size_t curve) const;
  static CurveRole RoleOf(const CurveBinding& b);

  // The transforms the curves' paths name below one animated object, kept while no path
  // anywhere changed (SceneObject::pathChanges) instead of searched by name on every sample.
  struct Targets {
    std::uint64_t root = 0;  // the object's reference key
    std::uint64_t pathChanges = 0;
    std::vector<Ref<Transform>> found;  // one per curve
    std::vector<char> looked;           // 0: not looked up yet, 1: found, 2: not there
  };
  Targets* TargetsOf(const Ref<SceneObject>& root) const;
  // `targets` stands only while no other sample of this clip has begun since (a curve's write can
  // set off one, and it may reorder the list).
  Transform* Target(SceneObject& root, std::size_t curve, Targets* targets, std::uint64_t samples) const;

  std::vector<CurveBinding> curves_;
  std::vector<CurveRole> roles_;  // one per curve
  mutable std::vector<const AnimatedProperties::Entry*> entries_;
  mutable std::vector<Targets> targets_;  // the objects sampled last, a few at most
  mutable std::uint64_t samples_ = 0;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
